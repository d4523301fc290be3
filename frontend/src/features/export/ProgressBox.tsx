import { Check, CircleAlert, FolderOpen } from 'lucide-react';
import { commandClient } from '@/client/commandClient';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { Notice } from '@/ui/Notice';
import { ProgressBar } from '@/ui/ProgressBar';
import { scrollIntoSight } from '@/ui/scrollIntoSight';
import type { Tone } from '@/ui/styles';
import { ignoreFailure } from '@/ui/useRequest';
import type { JobView } from './jobView';

const END_TONES: Record<string, Tone> = { done: 'emerald', cancelled: 'amber', error: 'rose' };

/** A job that runs or has ended, scrolled into sight at its start and its end. It shows nothing for one that is idle. */
export function ProgressBox({ job, onCancel }: { job: JobView; onCancel: () => void }) {
  const { t } = useI18n();
  const endTone = END_TONES[job.status];
  if (!job.running && !endTone) return null;
  const done = job.status === 'done';
  const failed = job.status === 'error';

  return (
    <Notice key={endTone} ref={scrollIntoSight} role="status" tone={endTone ?? 'emerald'}>
      <div className="space-y-2.5">
        <div className="flex items-center justify-between gap-3 font-medium">
          <span className="min-w-0">{job.text}</span>
          {job.running && (
            <Button size="xs" onClick={onCancel}>
              {t('common.cancel')}
            </Button>
          )}
          {done && (
            <span className="flex shrink-0 items-center gap-1">
              <Check size={14} />
              {t('export.done')}
            </span>
          )}
          {failed && <CircleAlert size={15} className="shrink-0" />}
        </div>
        {(job.running || done) && <ProgressBar tone="emerald" percent={job.percent} />}
        {(done || failed) && job.outputPath && <OutputLine path={job.outputPath} />}
      </div>
    </Notice>
  );
}

function OutputLine({ path }: { path: string }) {
  const { t } = useI18n();
  return (
    <div className="flex items-center justify-between gap-3">
      <span title={path} className="truncate text-[11px]">
        {path}
      </span>
      <Button size="xs" icon={FolderOpen} onClick={() => commandClient.revealInExplorer(path).catch(ignoreFailure)}>
        {t(/\.zip$/i.test(path) ? 'export.revealZip' : 'export.revealFile')}
      </Button>
    </div>
  );
}
