import { Cpu, Download, FolderOpen, Pause, Play, RefreshCw, ScanFace, Users, X } from 'lucide-react';
import { commandClient } from '@/client/commandClient';
import { FACE_MODEL_ID, type AiJobProgress, type AiModelInfo, type AiStatus } from '@/client/records';
import { translateBackendError } from '@/i18n/backendMessages';
import { useI18n } from '@/i18n/I18nProvider';
import { aiJobStatusText, providerText } from '@/shell/status/statusTexts';
import { Button, IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { Pill } from '@/ui/Pill';
import { CARD, MUTED_TEXT, TINT } from '@/ui/styles';
import { ignoreFailure } from '@/ui/useRequest';
import type { People } from './usePeople';

function Counts({ status }: { status: AiStatus }) {
  const { t, formatNumber } = useI18n();
  return [
    t('status.photoCount', status.faces_indexed_assets),
    formatNumber(status.total_faces),
    t('people.personCount', status.total_persons),
  ].join(' · ');
}

function JobControls({ job }: { job: AiJobProgress }) {
  const { t, formatNumber } = useI18n();
  return (
    <>
      <span role="status" className="text-[12px] font-medium text-indigo-600 tabular-nums dark:text-indigo-300">
        {aiJobStatusText(job, t, formatNumber)}
      </span>
      <Button
        size="sm"
        icon={job.is_paused ? Play : Pause}
        onClick={() => void commandClient.setAiPaused(!job.is_paused).catch(ignoreFailure)}
      >
        {t(job.is_paused ? 'status.resume' : 'status.pause')}
      </Button>
      <IconButton
        size="sm"
        icon={X}
        title={t('common.cancel')}
        onClick={() => void commandClient.cancelAiIndexing().catch(ignoreFailure)}
      />
    </>
  );
}

function StartControls({ people: { persons, matching, matchUnnamed, scanFaces } }: { people: People }) {
  const { t } = useI18n();
  const canMatch = persons.some(({ name }) => name) && persons.some(({ name }) => !name);
  return (
    <>
      {canMatch && (
        <Button
          icon={RefreshCw}
          title={t('faces.reclusterTitle')}
          disabled={matching}
          className={cx(matching && '*:animate-spin')}
          onClick={matchUnnamed}
        >
          {t(matching ? 'faces.reclustering' : 'faces.reclusterBtn')}
        </Button>
      )}
      <Button variant="primary" icon={ScanFace} onClick={scanFaces}>
        {t('people.scanFaces')}
      </Button>
    </>
  );
}

function ModelControls({ people, model }: { people: People; model?: AiModelInfo }) {
  const { t } = useI18n();
  return (
    <>
      <Button variant="primary" icon={Download} disabled={model?.downloading} onClick={people.downloadModels}>
        {model?.downloading ? `${Math.round(model.progress_pct)}%` : t('settings.aiDownloadOnce')}
      </Button>
      <Button icon={FolderOpen} onClick={people.importModels}>
        {t('settings.aiImportLocal')}
      </Button>
    </>
  );
}

function Controls({ people, model }: { people: People; model?: AiModelInfo }) {
  if (!model?.installed) return <ModelControls people={people} model={model} />;
  return people.aiJob.is_running ? <JobControls job={people.aiJob} /> : <StartControls people={people} />;
}

export function PeopleHeader({ people }: { people: People }) {
  const { t } = useI18n();
  const { aiStatus } = people;
  const model = aiStatus?.models.find(({ id }) => id === FACE_MODEL_ID);
  // A download reports its failure only through the status, long after its command has answered.
  const downloadFailure = !model?.installed && model?.error;
  return (
    <div className={cx(CARD, 'flex flex-wrap items-center gap-4 p-5')}>
      <span className={cx('rounded-xl border p-2.5', TINT.indigo)}>
        <Users size={20} />
      </span>
      <div className="grow">
        <div className="flex flex-wrap items-center gap-x-2.5">
          <h2 className="text-base font-semibold">{t('people.title')}</h2>
          {aiStatus && (
            <Pill tone="emerald" icon={Cpu}>
              {providerText(aiStatus.hardware_provider, t)}
            </Pill>
          )}
        </div>
        <p className={cx('text-[12px] tabular-nums', MUTED_TEXT)}>{aiStatus ? <Counts status={aiStatus} /> : '…'}</p>
        {downloadFailure && (
          <p role="alert" className="mt-1 text-[12px] wrap-break-word text-rose-600 dark:text-rose-300">
            {translateBackendError(downloadFailure)}
          </p>
        )}
      </div>
      <div className="flex flex-wrap items-center gap-2">
        <Controls people={people} model={model} />
      </div>
    </div>
  );
}
