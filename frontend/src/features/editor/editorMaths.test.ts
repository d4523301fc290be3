import { expect, test } from 'vitest';
import { NO_ADJUSTMENTS } from './adjustments';
import { drawnRect, movedRect, pixelSize, resizedRect } from './cropGeometry';
import { filterChain, warmthMatrix } from './previewFilters';
import { rotationTransform, turnedBy, turnedSize } from './rotation';

test.each([
  [{ rotation_deg: 90 }, ''],
  [{ exposure_ev: 1 }, 'brightness(1.569)'],
  [{ contrast: -100 }, 'contrast(0.100)'],
  [{ shadows: 100 }, 'brightness(1.180) contrast(0.860)'],
  [
    { tint: 5, grayscale: true, saturation: 50, sepia: 55, sharpen: 1 },
    'url(#qm-lightbox-warmth) grayscale(1) sepia(0.550) url(#qm-lightbox-sharpen)',
  ],
])('%o is previewed with "%s"', (values, chain) => {
  expect(filterChain({ ...NO_ADJUSTMENTS, ...values })).toBe(chain);
});

test('the balance lies on the diagonal of its matrix', () => {
  const matrix = warmthMatrix({ ...NO_ADJUSTMENTS, warmth: 100 })
    .split(' ')
    .map(Number);
  expect([matrix.length, matrix[0], matrix[6], matrix[12], matrix[18]]).toEqual([20, 1.16, 1.03, 0.84, 1]);
});

test('the frame turns where the saved copy does', () => {
  const picture = { w: 3, h: 2 };
  expect([0, -90, -180, 90].map((degrees) => turnedBy(degrees, -90))).toEqual([-90, -180, 90, 0]);
  expect([44.9, 45, -45, -90, -180].map((degrees) => turnedSize(picture, degrees).w)).toEqual([3, 2, 2, 2, 3]);
  expect(rotationTransform(picture, 90)).toBe('rotate(90deg) scale(1.0000)');
  expect(rotationTransform(picture, -88)).toBe('rotate(-88deg) scale(1.0517)');
});

test('a selection stays inside the picture and keeps a size', () => {
  const rect = { x: 0.25, y: 0.25, w: 0.5, h: 0.5 };
  expect(drawnRect({ x: 0.5, y: 0.5 }, { x: 0.504, y: 0.5 })).toBeNull();
  expect(drawnRect({ x: 0.5, y: 0.5 }, { x: 0.25, y: 0.5 })).toEqual({ x: 0.25, y: 0.5, w: 0.25, h: 0.012 });
  expect(movedRect(rect, { x: 1, y: -1 })).toEqual({ ...rect, x: 0.5, y: 0 });
  expect(resizedRect(rect, 'ne', { x: 1, y: -1 })).toEqual({ x: 0.25, y: 0, w: 0.75, h: 0.75 });
  expect(resizedRect(rect, 'w', { x: 1, y: 1 })).toEqual({ ...rect, x: 0.738, w: expect.closeTo(0.012, 6) });
  expect(pixelSize({ x: 0.14, y: 0.9, w: 0.14, h: 0.5 }, { w: 10, h: 10 })).toEqual({ w: 2, h: 1 });
});
