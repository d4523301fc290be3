import { expect, test } from 'vitest';
import { easeTowards, fitInto, visiblePart, wheelTarget } from './geometry';

test('a picture is reduced to fit, never enlarged', () => {
  const large = fitInto({ w: 1048, h: 848 }, { w: 4000, h: 2000 });
  expect([large.sizeAt(1), large.closeUp, large.maxZoom]).toEqual([{ w: 1000, h: 500 }, 4, 16]);
  const small = fitInto({ w: 1048, h: 848 }, { w: 300, h: 200 });
  expect([small.sizeAt(1), small.closeUp, small.maxZoom]).toEqual([{ w: 300, h: 200 }, 2, 6]);
});

test.each([
  ['ignores a tremor', 0.2, 0, 2, null],
  ['counts lines', -3, 1, 2, 2 * Math.exp(99 * 0.0014)],
  ['tames a page', -1, 2, 2, 2 * Math.exp(240 * 0.0014)],
  ['snaps to the fit', 1, 0, 1.01, 1],
  ['stops at the largest zoom', -240, 0, 5.9, 6],
])('the wheel %s', (_, deltaY, deltaMode, base, target) => {
  expect(wheelTarget({ deltaY, deltaMode }, base, 6)).toBe(target);
});

test('a glide arrives exactly, and a late frame does not make it jump', () => {
  expect(easeTowards(1, 3, 10)).toBe(easeTowards(1, 3, 0.05));
  expect(Array.from({ length: 40 }).reduce<number>((zoom) => easeTowards(zoom, 3, 1 / 60), 1)).toBe(3);
});

test('the visible part is what the area leaves of the picture', () => {
  const picture = { left: -500, top: 100, width: 2000, height: 400 };
  expect(visiblePart(picture, { left: 0, top: 0, width: 1000, height: 800 })).toEqual({ x: 0.25, y: 0, w: 0.5, h: 1 });
});
