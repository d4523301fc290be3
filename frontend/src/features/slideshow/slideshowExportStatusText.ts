import type { SlideshowExportProgress } from '@/client/records';
import { translateBackendError } from '@/i18n/backendMessages';
import type { FormatNumber } from '@/i18n/format';
import type { I18n } from '@/i18n/I18nProvider';

/** One line on how the MP4 export stands. */
export function slideshowExportStatusText(progress: SlideshowExportProgress, t: I18n['t'], formatNumber: FormatNumber) {
  switch (progress.status) {
    case 'rendering':
      return t('slideshow.statusRendering', {
        current: formatNumber(progress.current_slide),
        total: formatNumber(progress.total_slides),
      });
    case 'muxing':
      return t('slideshow.statusMuxing');
    case 'done':
      return t('slideshow.statusDone');
    case 'cancelled':
      return t('slideshow.statusCancelled');
    case 'error':
      return progress.error ? translateBackendError(progress.error) : t('export.statusFailed');
    default:
      return t('status.ready');
  }
}
