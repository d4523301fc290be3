import { Check, FolderOpen } from 'lucide-react';
import { commandClient } from '@/client/commandClient';
import type { SlideshowExportProgress } from '@/client/records';
import { translateBackendError } from '@/i18n/backendMessages';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { ErrorBox } from '@/ui/Notice';
import { ProgressBar } from '@/ui/ProgressBar';
import { CARD, MUTED_TEXT } from '@/ui/styles';
import { ignoreFailure } from '@/ui/useRequest';
import { slideshowExportStatusText } from './slideshowExportStatusText';

/** The MP4 export that runs, has succeeded or has failed. */
export function ExportBox({ progress, onCancel }: { progress: SlideshowExportProgress; onCancel: () => void }) {
  const { t, formatNumber } = useI18n();
  const { is_exporting: exporting, output_path: path, error } = progress;
  const done = progress.status === 'done';
  if (!exporting && !done && progress.status !== 'error') return null;

  return (
    <div role="status" className={cx(CARD, 'space-y-2.5 p-3.5 text-[12px]')}>
      <div className="flex items-center justify-between gap-3">
        <span className="truncate font-medium">{slideshowExportStatusText(progress, t, formatNumber)}</span>
        {exporting && (
          <Button size="xs" onClick={onCancel}>
            {t('common.cancel')}
          </Button>
        )}
        {done && (
          <span className="flex shrink-0 items-center gap-1 font-medium text-emerald-600 dark:text-emerald-400">
            <Check size={14} />
            {t('slideshow.saved')}
          </span>
        )}
      </div>
      {exporting && <ProgressBar percent={progress.progress_pct} />}
      {done && path && (
        <div className="flex items-center justify-between gap-3">
          <span className={cx('truncate', MUTED_TEXT)}>→ {path}</span>
          <Button size="xs" icon={FolderOpen} onClick={() => commandClient.revealInExplorer(path).catch(ignoreFailure)}>
            {t('inspector.explorer')}
          </Button>
        </div>
      )}
      <ErrorBox error={error && translateBackendError(error)} />
    </div>
  );
}
