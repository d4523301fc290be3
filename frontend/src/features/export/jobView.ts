import type { ExportProgress, SlideshowExportProgress } from '@/client/records';
import { slideshowExportStatusText } from '@/features/slideshow/slideshowExportStatusText';
import { translateBackendError } from '@/i18n/backendMessages';
import type { FormatNumber } from '@/i18n/format';
import type { I18n } from '@/i18n/I18nProvider';

/** What the dialog shows of a job, be it the export of files or that of a slideshow. */
export interface JobView {
  running: boolean;
  status: string;
  text: string;
  outputPath: string | null;
  percent: number;
}

/** One line on how the export of files stands. */
export function exportStatusText(progress: ExportProgress, t: I18n['t'], formatNumber: FormatNumber): string {
  const count = formatNumber(progress.exported_ok);
  switch (progress.status) {
    case 'running':
      return t('export.statusRunning', {
        current: formatNumber(progress.current),
        total: formatNumber(progress.total),
      });
    case 'done':
      return progress.failed > 0
        ? t('export.statusDonePartial', { ok: count, failed: formatNumber(progress.failed) })
        : t('export.statusDone', progress.exported_ok);
    case 'cancelled':
      return t('export.statusCancelled', { count });
    case 'error':
      return progress.error ? translateBackendError(progress.error) : t('export.statusFailed');
    default:
      return t('status.ready');
  }
}

export function fileJobView(progress: ExportProgress, { t, formatNumber }: I18n): JobView {
  return {
    running: progress.is_exporting,
    status: progress.status,
    text: exportStatusText(progress, t, formatNumber),
    outputPath: progress.output_path,
    percent: progress.total > 0 ? (progress.current / progress.total) * 100 : 0,
  };
}

export function slideshowJobView(progress: SlideshowExportProgress, { t, formatNumber }: I18n): JobView {
  const text = slideshowExportStatusText(progress, t, formatNumber);
  // A show that is done may name the files it left out.
  const leftOut = progress.status === 'done' && progress.error ? translateBackendError(progress.error) : null;
  return {
    running: progress.is_exporting,
    status: progress.status,
    text: leftOut ? `${text} ${leftOut}` : text,
    outputPath: progress.output_path,
    percent: progress.progress_pct,
  };
}
