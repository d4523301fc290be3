/** The presets and sliders of the adjustments panel, in their order. */

import {
  Aperture,
  Coffee,
  Contrast,
  Droplet,
  Focus,
  Moon,
  Palette,
  Ruler,
  Sun,
  SunMedium,
  Thermometer,
  type LucideIcon,
} from 'lucide-react';
import type { ImageAdjustments } from '@/client/requests';
import type { TextKey } from '@/i18n/languages';
import { NO_ADJUSTMENTS, type Amount } from './adjustments';

function preset(label: TextKey, swatch: string, values: Partial<ImageAdjustments>) {
  return { label, swatch, adjustments: { ...NO_ADJUSTMENTS, ...values } };
}

export const PRESETS = [
  preset('lightbox.editPresetOriginal', 'from-stone-400 to-stone-600', {}),
  preset('lightbox.editPresetBw', 'from-white to-black', { grayscale: true, contrast: 14 }),
  preset('lightbox.editPresetVivid', 'from-rose-500 via-amber-400 to-emerald-500', {
    brightness: 4,
    contrast: 14,
    saturation: 28,
  }),
  preset('lightbox.editPresetWarm', 'from-amber-300 via-orange-400 to-rose-500', {
    brightness: 4,
    warmth: 32,
    saturation: 10,
  }),
  preset('lightbox.editPresetCool', 'from-sky-300 via-blue-500 to-indigo-600', { contrast: 10, warmth: -28 }),
  preset('lightbox.editPresetVintage', 'from-amber-200 via-amber-700 to-stone-700', {
    contrast: 10,
    warmth: 16,
    sepia: 55,
  }),
];

export interface Slider {
  field: Amount;
  label: TextKey;
  icon: LucideIcon;
  min: number;
  max: number;
  step: number;
  unit?: string;
  /** It has no meaning for a grey picture. */
  needsColour?: boolean;
}

const BIPOLAR = { min: -100, max: 100, step: 1 };
const UNIPOLAR = { min: 0, max: 100, step: 1 };

export const LIGHT_SLIDERS: Slider[] = [
  { field: 'exposure_ev', label: 'adj.exposureEv', icon: Aperture, min: -3, max: 3, step: 0.1, unit: ' EV' },
  { field: 'brightness', label: 'lightbox.editBrightness', icon: Sun, ...BIPOLAR },
  { field: 'contrast', label: 'lightbox.editContrast', icon: Contrast, ...BIPOLAR },
  { field: 'highlights', label: 'adj.highlights', icon: SunMedium, ...BIPOLAR },
  { field: 'shadows', label: 'adj.shadows', icon: Moon, ...BIPOLAR },
];

export const COLOUR_SLIDERS: Slider[] = [
  { field: 'warmth', label: 'lightbox.editWarmth', icon: Thermometer, ...BIPOLAR, needsColour: true },
  { field: 'tint', label: 'adj.tint', icon: Palette, ...BIPOLAR, needsColour: true },
  { field: 'saturation', label: 'lightbox.editSaturation', icon: Droplet, ...BIPOLAR, needsColour: true },
  { field: 'sepia', label: 'lightbox.editSepia', icon: Coffee, ...UNIPOLAR },
];

export const DETAIL_SLIDERS: Slider[] = [
  { field: 'sharpen', label: 'lightbox.editSharpen', icon: Focus, ...UNIPOLAR },
  { field: 'rotation_deg', label: 'lightbox.horizon', icon: Ruler, min: -45, max: 45, step: 0.1, unit: '°' },
];
