import { CircleCheck, CircleStop, CircleX } from 'lucide-react';
import type { ConvertProgress } from '@/client/records';
import { translateBackendError } from '@/i18n/backendMessages';
import { useI18n } from '@/i18n/I18nProvider';
import { IconButton } from '@/ui/Button';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import { cx } from '@/ui/cx';
import { Pill } from '@/ui/Pill';
import { ProgressBar } from '@/ui/ProgressBar';
import { MUTED_TEXT } from '@/ui/styles';

const LISTED_JOBS = 12;

const OUTCOMES = {
  done: { tone: 'emerald', icon: CircleCheck, text: 'converter.done' },
  error: { tone: 'rose', icon: CircleX, text: 'converter.error' },
  cancelled: { tone: 'stone', icon: CircleStop, text: 'common.cancel' },
} as const;

interface JobProps {
  job: ConvertProgress;
  onCancel: (jobId: string) => void;
}

function JobStatus({ job, onCancel }: JobProps) {
  const { t } = useI18n();
  if (job.status !== 'queued' && job.status !== 'running') {
    const { text, ...look } = OUTCOMES[job.status];
    return <Pill {...look}>{t(text)}</Pill>;
  }
  return (
    <>
      <Pill tone="violet">{job.status === 'queued' ? t('converter.queued') : `${Math.round(job.progress_pct)}%`}</Pill>
      <IconButton size="xs" icon={CircleStop} title={t('common.cancel')} onClick={() => onCancel(job.job_id)} />
    </>
  );
}

function JobRow({ job, onCancel }: JobProps) {
  return (
    <li className="space-y-1.5 text-[11px]">
      <div className="flex items-center gap-1.5">
        <span className="min-w-0 flex-1 truncate text-[12px] font-medium">{job.file_name}</span>
        <JobStatus job={job} onCancel={onCancel} />
      </div>
      {(job.status === 'running' || job.status === 'done') && (
        <ProgressBar percent={job.progress_pct} tone={job.status === 'done' ? 'emerald' : 'violet'} />
      )}
      {job.output_path && <p className={cx('break-all', MUTED_TEXT)}>→ {job.output_path}</p>}
      {job.error && (
        <p className="max-h-24 overflow-y-auto wrap-break-word whitespace-pre-line text-rose-600 dark:text-rose-400">
          {translateBackendError(job.error)}
        </p>
      )}
    </li>
  );
}

export function ConvertQueue({ jobs, onCancel }: { jobs: ConvertProgress[]; onCancel: JobProps['onCancel'] }) {
  const { t } = useI18n();
  return (
    <CollapsibleSection title={t('converter.queue', { count: jobs.length })}>
      <ul className="space-y-3">
        {jobs.slice(0, LISTED_JOBS).map((job) => (
          <JobRow key={job.job_id} job={job} onCancel={onCancel} />
        ))}
      </ul>
    </CollapsibleSection>
  );
}
