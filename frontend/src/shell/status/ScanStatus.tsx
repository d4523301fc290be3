import { Activity, Pause, Play } from 'lucide-react';
import type { ScanProgress } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { ProgressBar } from '@/ui/ProgressBar';
import { scanCountsText, scanStatusText } from './statusTexts';

export interface ScanStatusProps {
  progress: ScanProgress;
  onTogglePause: () => void;
}

export function ScanPauseButton({ progress: { is_paused }, onTogglePause }: ScanStatusProps) {
  const { t } = useI18n();
  return (
    <Button size="xs" icon={is_paused ? Play : Pause} onClick={onTogglePause}>
      {t(is_paused ? 'status.resume' : 'status.pause')}
    </Button>
  );
}

/** The left half of the status bar: what the indexing job is doing. */
export function ScanStatus({ progress, onTogglePause }: ScanStatusProps) {
  const { t, formatNumber } = useI18n();
  const { is_scanning, is_paused, progress_pct } = progress;
  const busyColour = is_paused ? 'text-amber-500' : 'animate-pulse text-indigo-500';
  return (
    <div className="flex min-w-0 flex-1 items-center gap-2 overflow-hidden whitespace-nowrap">
      <Activity size={13} className={cx('shrink-0', is_scanning ? busyColour : 'text-emerald-500')} />
      <span role="status" className="truncate">
        {scanStatusText(progress, t, formatNumber)}
      </span>
      {is_scanning && (
        <>
          <span className="hidden shrink-0 items-center gap-2 min-[640px]:flex">
            <ProgressBar percent={progress_pct} minPercent={4} tone={is_paused ? 'amber' : 'indigo'} className="w-24" />
            {Math.round(progress_pct)}%
          </span>
          <span className="hidden shrink-[1000] truncate opacity-75 min-[1280px]:inline">
            • {scanCountsText(progress, t, formatNumber)}
          </span>
          <ScanPauseButton progress={progress} onTogglePause={onTogglePause} />
        </>
      )}
    </div>
  );
}
