/** Straightening, as the back end does it: quarter turns swap the frame, and the rest is zoomed to fill it. */

import type { Size } from '@/features/viewer/geometry';

export const isRotated = (degrees: number) => Math.abs(degrees) >= 0.05;

/** Halves go away from zero. */
const quarterTurns = (degrees: number) => Math.sign(degrees) * Math.round(Math.abs(degrees) / 90);

export function turnedSize({ w, h }: Size, degrees: number): Size {
  return quarterTurns(degrees) % 2 === 0 ? { w, h } : { w: h, h: w };
}

/** The result lies in [-180, 180). */
export function turnedBy(degrees: number, turn: -90 | 90): number {
  return Math.round((((degrees + turn + 540) % 360) - 180) * 10) / 10;
}

export function rotationTransform({ w, h }: Size, degrees: number): string | undefined {
  if (!isRotated(degrees)) return undefined;
  const rest = Math.abs(degrees - 90 * quarterTurns(degrees));
  const radians = isRotated(rest) ? (rest * Math.PI) / 180 : 0;
  const scale = Math.cos(radians) + Math.sin(radians) * Math.max(w / h, h / w);
  return `rotate(${degrees}deg) scale(${scale.toFixed(4)})`;
}
