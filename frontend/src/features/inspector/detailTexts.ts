import type { Asset, AssetDetail } from '@/client/records';
import { formatBytes, formatDuration } from '@/i18n/format';
import type { TextKey, Translate } from '@/i18n/languages';

const DATE_SOURCES = new Map<string, TextKey>([
  ['exif', 'inspector.dateSourceExif'],
  ['container', 'inspector.dateSourceContainer'],
  ['filename', 'inspector.dateSourceFilename'],
  ['filesystem', 'inspector.dateSourceFilesystem'],
  ['manual', 'inspector.dateSourceManual'],
]);

/** Where the capture time came from, as stored in the catalog; a value that we do not know shows as it is. */
export function dateSourceText(source: string, t: Translate): string {
  const key = DATE_SOURCES.get(source);
  return key ? t(key) : source;
}

export const resolutionText = ({ width, height }: Asset) => (width > 0 ? `${width} × ${height}` : null);

/** Make and model, without repeating a make that the model names already. */
export function cameraText(detail: Pick<AssetDetail, 'camera_make' | 'camera_model'>): string {
  const make = detail.camera_make?.trim() ?? '';
  const model = detail.camera_model?.trim() ?? '';
  return model.toLowerCase().startsWith(make.toLowerCase()) ? model : `${make} ${model}`.trim();
}

/** The labelled technical values that the asset has. */
export function technicalFacts(detail: AssetDetail, t: Translate): { label: string; value: string }[] {
  const { item, video_codec, iso } = detail;
  const facts: [label: string, value: string | null][] = [
    [t('inspector.resolution'), resolutionText(item) ?? '—'],
    [t('inspector.fileSize'), formatBytes(detail.file_size)],
    [t('inspector.duration'), formatDuration(item.duration_sec)],
    ['Video-Codec', video_codec && video_codec + (detail.is_interlaced ? ' (Interlaced)' : '')],
    ['Audio-Codec', detail.audio_codec],
    [t('inspector.camera'), cameraText(detail)],
    [t('inspector.lens'), detail.lens_model],
    [t('inspector.focalLength'), detail.focal_length],
    [t('inspector.aperture'), detail.aperture],
    [t('inspector.shutterSpeed'), detail.shutter_speed],
    [t('inspector.iso'), iso !== null && iso > 0 ? `ISO ${iso}` : null],
  ];
  return facts.flatMap(([label, value]) => (value ? [{ label, value }] : []));
}
