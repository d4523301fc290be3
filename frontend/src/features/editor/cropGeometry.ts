import type { Point, Rect, Size } from '@/features/viewer/geometry';
import { clamp } from '@/ui/clamp';

export const HANDLES = ['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w'] as const;

export type Handle = (typeof HANDLES)[number];

const SMALLEST_SIDE = 0.012;
const DRAWING_BEGINS_AT = 0.005;

/** Null while the pointer has hardly moved. */
export function drawnRect(from: Point, to: Point): Rect | null {
  const [w, h] = [Math.abs(to.x - from.x), Math.abs(to.y - from.y)];
  if (Math.max(w, h) < DRAWING_BEGINS_AT) return null;
  const [x, y] = [Math.min(from.x, to.x), Math.min(from.y, to.y)];
  return { x, y, w: Math.max(SMALLEST_SIDE, w), h: Math.max(SMALLEST_SIDE, h) };
}

export function movedRect({ x, y, w, h }: Rect, by: Point): Rect {
  return { x: clamp(x + by.x, 0, 1 - w), y: clamp(y + by.y, 0, 1 - h), w, h };
}

export function resizedRect({ x, y, w, h }: Rect, handle: Handle, by: Point): Rect {
  const left = handle.includes('w') ? clamp(x + by.x, 0, x + w - SMALLEST_SIDE) : x;
  const top = handle.includes('n') ? clamp(y + by.y, 0, y + h - SMALLEST_SIDE) : y;
  const right = handle.includes('e') ? clamp(x + w + by.x, x + SMALLEST_SIDE, 1) : x + w;
  const bottom = handle.includes('s') ? clamp(y + h + by.y, y + SMALLEST_SIDE, 1) : y + h;
  return { x: left, y: top, w: right - left, h: bottom - top };
}

export const isFullFrame = ({ x, y, w, h }: Rect) => x <= 0.001 && y <= 0.001 && w >= 0.999 && h >= 0.999;

/** Rounds the edges, not the sides, as the saved copy does. */
export function pixelSize({ x, y, w, h }: Rect, picture: Size): Size {
  const span = (from: number, length: number, pixels: number) =>
    Math.max(1, Math.round(Math.min(1, from + length) * pixels) - Math.round(from * pixels));
  return { w: span(x, w, picture.w), h: span(y, h, picture.h) };
}
