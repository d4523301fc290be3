import { CircleCheck, LoaderCircle, X } from 'lucide-react';
import type { ScanProgress } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { ScanPauseButton, type ScanStatusProps } from '@/shell/status/ScanStatus';
import { scanCountsText, scanStatusText } from '@/shell/status/statusTexts';
import { IconButton } from '@/ui/Button';
import { clamp } from '@/ui/clamp';
import { cx } from '@/ui/cx';
import { Notice } from '@/ui/Notice';
import { ProgressBar } from '@/ui/ProgressBar';

export function ScanProgressCard({ progress, onTogglePause }: ScanStatusProps) {
  const { t, formatNumber } = useI18n();
  const { is_paused, roots_done, roots_total } = progress;
  const percent = clamp(Math.round(progress.progress_pct), 0, 100);
  const tone = is_paused ? 'amber' : 'indigo';
  return (
    <Notice tone={tone}>
      <div className="flex items-center gap-3 tabular-nums">
        <LoaderCircle size={18} className={cx('shrink-0', !is_paused && 'animate-spin')} />
        <div className="min-w-0 flex-1">
          <p className="truncate font-semibold">{scanStatusText(progress, t, formatNumber)}</p>
          <p className="text-[11px] opacity-80">
            {roots_total > 1 && `${Math.min(roots_done + 1, roots_total)}/${roots_total} · `}
            {scanCountsText(progress, t, formatNumber)}
          </p>
        </div>
        <span className="font-semibold">{percent}%</span>
        <ScanPauseButton progress={progress} onTogglePause={onTogglePause} />
      </div>
      <ProgressBar percent={percent} minPercent={3} tone={tone} className="mt-2.5 mb-1" />
    </Notice>
  );
}

export function ScanSummaryCard({ scan, onClose }: { scan: ScanProgress; onClose: () => void }) {
  const { t } = useI18n();
  return (
    <Notice tone="emerald" icon={CircleCheck} role="status">
      <IconButton size="xs" icon={X} title={t('otd.hide')} className="float-right" onClick={onClose} />
      <p className="font-semibold">{t('folders.doneTitle')}</p>
      <p>
        {t('folders.scanDoneSummary', {
          scanned: t('folders.filesChecked', scan.scanned_files),
          added: t('status.newCount', scan.indexed_new),
          thumbs: t('folders.thumbsCreated', scan.thumbnails_generated),
        })}
      </p>
    </Notice>
  );
}
