export type SlideshowPreset = 'cinema' | 'classic' | 'review' | 'custom';

/** What the studio edits, and the player and the MP4 export read. It lasts as long as the page. */
export interface SlideshowConfig {
  preset: SlideshowPreset;
  /** How long a photo stays. */
  durationSec: number;
  transition: 'crossfade' | 'fade' | 'slide' | 'none';
  kenBurns: boolean;
  shuffle: boolean;
  loop: boolean;
  /** A video plays for at most `videoClipSec`, plays whole, or is left out. */
  videoMode: 'clip' | 'full' | 'skip';
  videoClipSec: number;
  musicPaths: string[];
  musicVolume: number;
  /** The share of `musicVolume` that remains under a video. */
  duckVolume: number;
  showOverlayDate: boolean;
  showOverlayFilename: boolean;
  showOverlayRating: boolean;
  showOverlayCounter: boolean;
  fullscreen: boolean;
  /** Null for the display that the window is on. */
  monitorIndex: number | null;
}

export const DEFAULT_SLIDESHOW_CONFIG: SlideshowConfig = {
  preset: 'cinema',
  durationSec: 5,
  transition: 'crossfade',
  kenBurns: true,
  shuffle: false,
  loop: true,
  videoMode: 'clip',
  videoClipSec: 12,
  musicPaths: [],
  musicVolume: 0.65,
  duckVolume: 0.1,
  showOverlayDate: true,
  showOverlayFilename: false,
  showOverlayRating: true,
  showOverlayCounter: true,
  fullscreen: true,
  monitorIndex: null,
};

const overlays = (detailed: boolean) => ({
  showOverlayDate: true,
  showOverlayFilename: detailed,
  showOverlayRating: detailed,
  showOverlayCounter: true,
});

const PRESETS: Record<SlideshowPreset, Partial<SlideshowConfig>> = {
  cinema: {
    durationSec: 5,
    transition: 'crossfade',
    kenBurns: true,
    videoMode: 'clip',
    videoClipSec: 12,
    ...overlays(false),
    fullscreen: true,
  },
  classic: {
    durationSec: 6,
    transition: 'fade',
    kenBurns: false,
    videoMode: 'full',
    ...overlays(false),
    fullscreen: true,
  },
  review: {
    durationSec: 3,
    transition: 'none',
    kenBurns: false,
    videoMode: 'full',
    ...overlays(true),
    fullscreen: false,
  },
  custom: {},
};

/** No preset touches the order, the music or the display. */
export function applySlideshowPreset(preset: SlideshowPreset, config: SlideshowConfig): SlideshowConfig {
  return { ...config, ...PRESETS[preset], preset };
}
