import type { ExportRequest } from '@/client/requests';
import type { I18n } from '@/i18n/I18nProvider';

export type ExportMode = 'mail' | 'save' | 'mp4';

/** What the user sets in the dialog. A slideshow reads only the size and the quality. */
export type ExportChoices = Pick<
  ExportRequest,
  'format' | 'max_edge' | 'quality' | 'strip_gps' | 'strip_exif' | 'filename_pattern'
>;

export const LOWEST_QUALITY = 35;
export const HIGHEST_QUALITY = 100;

const FULL_HD = { width: 1920, height: 1080, label: '1080p (1920 px)' };

/** The sizes on offer. The width is the long edge. */
export const MP4_RESOLUTIONS = [
  { width: 854, height: 480, label: '480p (854 px)' },
  { width: 1280, height: 720, label: '720p (1280 px)' },
  FULL_HD,
  { width: 2560, height: 1440, label: '1440p (2560 px)' },
  { width: 3840, height: 2160, label: '4K (3840 px)' },
];

const findResolution = (maxEdge: number | null) => MP4_RESOLUTIONS.find(({ width }) => width === maxEdge);

export const slideshowResolution = (maxEdge: number | null) => findResolution(maxEdge) ?? FULL_HD;

export function sizeLabel(maxEdge: number | null, t: I18n['t']): string {
  if (maxEdge === null) return t('export.origSize');
  return findResolution(maxEdge)?.label ?? `${maxEdge} px`;
}

const SHARING_QUALITY = 82;

const NOTHING_CHOSEN: ExportChoices = {
  format: 'jpg',
  max_edge: null,
  quality: SHARING_QUALITY,
  strip_gps: false,
  strip_exif: false,
  filename_pattern: 'original',
};

/** The preset of a mode, laid over the choices so far. No mode touches the file names. */
export function choicesForMode(mode: ExportMode, choices = NOTHING_CHOSEN): ExportChoices {
  const stripping = (strip: boolean) => ({ strip_gps: strip, strip_exif: strip });
  switch (mode) {
    case 'mail':
      return { ...choices, format: 'jpg', max_edge: FULL_HD.width, quality: SHARING_QUALITY, ...stripping(true) };
    case 'save':
      return { ...choices, format: 'original', max_edge: null, quality: 95, ...stripping(false) };
    case 'mp4':
      return { ...choices, max_edge: slideshowResolution(choices.max_edge).width, quality: SHARING_QUALITY };
  }
}
