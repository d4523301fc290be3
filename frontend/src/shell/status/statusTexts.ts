/** One-line texts of the jobs' progress records. */

import { FACE_MODEL_ID, type AiJobProgress, type AiModelInfo, type ScanProgress } from '@/client/records';
import type { FormatNumber } from '@/i18n/format';
import type { Translate } from '@/i18n/languages';

/** The counts of `status.scanDone`, each with its noun. */
function scanOutcome(scan: ScanProgress, t: Translate) {
  return {
    scanned: t('status.checkedCount', scan.scanned_files),
    added: t('status.newCount', scan.indexed_new),
    thumbs: t('status.thumbsCount', scan.thumbnails_generated),
  };
}

export function scanStatusText(scan: ScanProgress, t: Translate, n: FormatNumber): string {
  const { phase, current_root: root } = scan;
  if (!scan.is_scanning) return phase === 'done' ? t('status.scanDone', scanOutcome(scan, t)) : t('status.ready');
  if (scan.is_paused) return t('status.scanPaused');
  if (phase === 'discovering') return root ? t('status.scanDiscoveringRoot', { root }) : t('status.scanStarting');
  if (phase === 'indexing' && root && scan.total_files > 0) {
    return t('status.scanIndexingRoot', { root, scanned: n(scan.scanned_files), total: n(scan.total_files) });
  }
  if (phase === 'thumbnails' && root && scan.total_thumbs > 0) {
    return t('status.scanThumbsRoot', { root, done: n(scan.thumbs_done), total: n(scan.total_thumbs) });
  }
  return t('status.scanRunning');
}

/** "120/400 checked, 7 new". */
export function scanCountsText(scan: ScanProgress, t: Translate, n: FormatNumber): string {
  const scanned = n(scan.scanned_files) + (scan.total_files > 0 ? `/${n(scan.total_files)}` : '');
  return t('status.checkedStats', {
    scanned: t('status.checkedCount', scan.scanned_files, { count: scanned }),
    added: t('status.newCount', scan.indexed_new),
  });
}

export function aiJobStatusText(job: AiJobProgress, t: Translate, n: FormatNumber): string {
  const values = {
    provider: job.active_provider,
    processed: n(job.processed),
    total: n(job.total),
    faces: t('ai.facesCount', job.faces_found),
    scenes: t('ai.scenesCount', job.keyframes_indexed),
  };
  if (job.is_running) {
    if (job.is_paused) return t('ai.statusPaused');
    if (job.task === 'faces' && job.total > 0) return t('ai.statusFaces', values);
    if (job.task === 'semantic' && job.total > 0) return t('ai.statusSemantic', values);
    return t('ai.statusRunning');
  }
  if (job.error) return t('ai.statusError');
  if (job.processed + job.faces_found + job.keyframes_indexed === 0) return t('status.ready');
  return t('ai.statusDone', { ...values, processed: t('grid.filesCount', job.processed) });
}

/** Where the models run. The back end names the order it tries, which here ends on the processor. */
export function providerText(provider: string, t: Translate): string {
  return provider === 'CPU' || provider.endsWith('CPU Fallback') ? t('ai.providerCpu') : provider;
}

export function aiModelDisplayInfo({ id, name, description }: AiModelInfo, t: Translate) {
  if (id === FACE_MODEL_ID) return { name: t('ai.modelFacesName'), description: t('ai.modelFacesDesc') };
  if (id === 'semantic_siglip2') return { name: t('ai.modelSemanticName'), description: t('ai.modelSemanticDesc') };
  return { name, description };
}
