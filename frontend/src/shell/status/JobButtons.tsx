import { Archive, Clapperboard, Share2, Sparkles } from 'lucide-react';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import type { Progress } from '../state/progressStore';
import { aiJobStatusText } from './statusTexts';

export interface JobButtonsProps extends Omit<Progress, 'scanProgress'> {
  onToggleAiPause: () => void;
  onOpenExport: () => void;
  onOpenSlideshow: () => void;
  onOpenConvertQueue: () => void;
}

/** A button for each background job that is running. */
export function JobButtons({ aiJob, exportProgress, slideshowExport, convertJobs, ...on }: JobButtonsProps) {
  const { t, formatNumber } = useI18n();
  const conversion = convertJobs.find(({ status }) => status === 'running' || status === 'queued');
  return (
    <>
      {aiJob.is_running && (
        <Button size="xs" tone="indigo" className="min-w-9 shrink!" onClick={on.onToggleAiPause}>
          <Sparkles size={12} className="shrink-0 animate-pulse" />
          <span className="truncate">{aiJobStatusText(aiJob, t, formatNumber)}</span>
        </Button>
      )}
      {exportProgress.is_exporting && (
        <Button size="xs" tone="emerald" icon={Share2} onClick={on.onOpenExport}>
          {`${t('status.export')}: ${exportProgress.current}/${exportProgress.total}`}
        </Button>
      )}
      {slideshowExport.is_exporting && (
        <Button size="xs" tone="indigo" icon={Clapperboard} onClick={on.onOpenSlideshow}>
          {`MP4: ${Math.round(slideshowExport.progress_pct)}%`}
        </Button>
      )}
      {conversion && (
        <Button size="xs" tone="violet" icon={Archive} onClick={on.onOpenConvertQueue}>
          {`${Math.round(conversion.progress_pct)}%`}
        </Button>
      )}
    </>
  );
}
