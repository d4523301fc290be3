/** The web view's own filters only come close to the saved copy, which the back end computes. */

import type { ImageAdjustments } from '@/client/requests';
import { clamp } from '@/ui/clamp';
import { isSet } from './adjustments';

export const WARMTH_FILTER = 'qm-lightbox-warmth';
export const SHARPEN_FILTER = 'qm-lightbox-sharpen';

const cssFilter = (name: string, amount: number) => `${name}(${amount.toFixed(3)})`;
const gainFilter = (name: string, gain: number) => Math.abs(gain - 1) > 0.005 && cssFilter(name, gain);

/** The value of the CSS property `filter`; empty when no colour changes. */
export function filterChain(adjustments: ImageAdjustments): string {
  const { exposure_ev, highlights, shadows, brightness, contrast, saturation, warmth, tint, sepia } = adjustments;
  const lift = (shadows * 0.18 + highlights * 0.14) / 100;
  const spread = ((highlights - shadows) * 0.14) / 100;
  return [
    gainFilter('brightness', clamp((1 + brightness / 100 + lift) * 2 ** (exposure_ev * 0.65), 0.1, 3)),
    gainFilter('contrast', clamp(1 + contrast / 100 + spread, 0.1, 2.5)),
    (isSet(warmth) || isSet(tint)) && `url(#${WARMTH_FILTER})`,
    adjustments.grayscale
      ? 'grayscale(1)'
      : isSet(saturation) && cssFilter('saturate', clamp(1 + saturation / 100, 0, 2.5)),
    sepia > 0.01 && cssFilter('sepia', clamp(sepia / 100, 0, 1)),
    adjustments.sharpen > 0.5 && `url(#${SHARPEN_FILTER})`,
  ]
    .filter(Boolean)
    .join(' ');
}

export function warmthMatrix({ warmth, tint }: ImageAdjustments): string {
  const w = clamp(warmth / 100, -1, 1);
  const n = clamp(tint / 100, -1, 1);
  const gains = [1 + 0.16 * w + 0.07 * n, 1 + 0.03 * w - 0.14 * n, 1 - 0.16 * w + 0.07 * n];
  const [red, green, blue] = gains.map((gain) => gain.toFixed(4));
  return `${red} 0 0 0 0 0 ${green} 0 0 0 0 0 ${blue} 0 0 0 0 0 1 0`;
}

export function sharpenKernel({ sharpen }: ImageAdjustments): string {
  const k = clamp(sharpen / 100, 0, 1) * 1.1;
  return [0, -k, 0, -k, 1 + 4 * k, -k, 0, -k, 0].map((weight) => weight.toFixed(4)).join(' ');
}
