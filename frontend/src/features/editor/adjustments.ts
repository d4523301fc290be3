import type { ImageAdjustments } from '@/client/requests';
import { isRotated } from './rotation';

export const NO_ADJUSTMENTS: ImageAdjustments = {
  exposure_ev: 0,
  highlights: 0,
  shadows: 0,
  brightness: 0,
  contrast: 0,
  saturation: 0,
  warmth: 0,
  tint: 0,
  sepia: 0,
  sharpen: 0,
  grayscale: false,
  rotation_deg: 0,
};

export type Amount = Exclude<keyof ImageAdjustments, 'grayscale'>;

const COLOUR_AMOUNTS = Object.keys(NO_ADJUSTMENTS).filter(
  (field) => field !== 'grayscale' && field !== 'rotation_deg',
) as Amount[];

export const isSet = (amount: number) => Math.abs(amount) > 0.01;

export function isEdited(adjustments: ImageAdjustments): boolean {
  const { grayscale, rotation_deg } = adjustments;
  return grayscale || isRotated(rotation_deg) || COLOUR_AMOUNTS.some((field) => isSet(adjustments[field]));
}

/** Whether the two agree in everything but the rotation. */
export function haveSameLook(a: ImageAdjustments, b: ImageAdjustments): boolean {
  return a.grayscale === b.grayscale && COLOUR_AMOUNTS.every((field) => a[field] === b[field]);
}
