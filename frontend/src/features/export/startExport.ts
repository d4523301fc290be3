/** Each of these asks for the target, and does nothing if the user backs out. */

import { commandClient } from '@/client/commandClient';
import type { Asset } from '@/client/records';
import { initialOrder } from '@/features/slideshow/playOrder';
import { DEFAULT_SLIDESHOW_CONFIG } from '@/features/slideshow/slideshowConfig';
import { formatIsoDay } from '@/i18n/format';
import type { I18n } from '@/i18n/I18nProvider';
import { clamp } from '@/ui/clamp';
import { HIGHEST_QUALITY, LOWEST_QUALITY, slideshowResolution, type ExportChoices } from './exportChoices';

const SLIDESHOW_FPS = 30;
const BEST_CRF = 18;
const WORST_CRF = 32;

const exportZipDefaultName = () => `Tolvek_frameGrove_Export_${formatIsoDay(new Date())}.zip`;
const slideshowMp4DefaultName = () => `Tolvek_frameGrove_Diashow_${formatIsoDay(new Date())}.mp4`;

function crfFor(quality: number): number {
  const share = (quality - LOWEST_QUALITY) / (HIGHEST_QUALITY - LOWEST_QUALITY);
  return clamp(Math.round(WORST_CRF - share * (WORST_CRF - BEST_CRF)), BEST_CRF, WORST_CRF);
}

function pickTarget(asZip: boolean, t: I18n['t']) {
  return asZip
    ? commandClient.pickSaveZipPath(exportZipDefaultName(), t('export.dialogTitle'))
    : commandClient.pickDirectory(t('dialog.pickFolder'));
}

export async function startFileExport(items: Asset[], choices: ExportChoices, asMail: boolean, t: I18n['t']) {
  const asZip = items.length > 1;
  const target = asMail ? '' : await pickTarget(asZip, t);
  if (target === null) return;
  await commandClient.startExport({
    asset_ids: items.map((item) => item.id),
    output_dir: target,
    ...choices,
    as_zip: asZip,
    open_in_email: asMail,
  });
}

export async function startSlideshowExport(
  items: Asset[],
  choices: ExportChoices,
  t: I18n['t'],
  config = DEFAULT_SLIDESHOW_CONFIG,
) {
  const target = await commandClient.pickSaveMp4Path(slideshowMp4DefaultName(), t('dialog.saveMp4'));
  if (target === null) return;
  const { width, height } = slideshowResolution(choices.max_edge);
  await commandClient.startSlideshowExport({
    asset_ids: initialOrder(items.length, config.shuffle).indices.map((index) => items[index]!.id),
    output_path: target,
    width,
    height,
    fps: SLIDESHOW_FPS,
    crf: crfFor(choices.quality),
    slide_duration_sec: config.durationSec,
    transition: config.transition,
    ken_burns: config.kenBurns,
    video_mode: config.videoMode,
    video_clip_sec: config.videoClipSec,
    music_paths: config.musicPaths,
    music_volume: config.musicVolume,
    duck_volume: config.duckVolume,
  });
}
