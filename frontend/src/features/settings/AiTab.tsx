import { Check, Cpu, Download, FolderInput, Pause, Play, ScanFace, Sparkles, Square } from 'lucide-react';
import { FACE_MODEL_ID, type AiJobProgress, type AiModelInfo, type AiStatus } from '@/client/records';
import { translateBackendError } from '@/i18n/backendMessages';
import { useI18n } from '@/i18n/I18nProvider';
import { aiJobStatusText, aiModelDisplayInfo, providerText } from '@/shell/status/statusTexts';
import { Button } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { ErrorBox } from '@/ui/Notice';
import { Pill } from '@/ui/Pill';
import { CARD, TINT } from '@/ui/styles';
import { SettingRow, SwitchRow } from './rows';
import type { AiControls } from './useAiControls';
import type { SettingsEditor } from './useSettingsEditor';

const BOX = cx(CARD, 'p-3.5');

interface Props {
  editor: SettingsEditor;
  status: AiStatus | null;
  job: AiJobProgress;
  controls: AiControls;
}

function ModelRow({ model, onDownload }: { model: AiModelInfo; onDownload: () => void }) {
  const { t } = useI18n();
  const { name, description } = aiModelDisplayInfo(model, t);
  return (
    <SettingRow
      className={BOX}
      label={name}
      description={
        <>
          <p>{`${description} (~${model.approx_size_mb} MB)`}</p>
          {model.error && (
            <p className="mt-1 wrap-break-word text-rose-600 dark:text-rose-300">
              {translateBackendError(model.error)}
            </p>
          )}
        </>
      }
    >
      {model.installed ? (
        <Pill tone="emerald" icon={Check}>
          {t(model.id === FACE_MODEL_ID ? 'settings.aiIntegrated' : 'settings.aiLocalReady')}
        </Pill>
      ) : (
        <Button size="sm" variant="primary" icon={Download} disabled={model.downloading} onClick={onDownload}>
          {model.downloading ? `${Math.round(model.progress_pct)}%` : t('settings.aiDownloadOnce')}
        </Button>
      )}
    </SettingRow>
  );
}

function RunningJob({ job, controls }: Pick<Props, 'job' | 'controls'>) {
  const { t, formatNumber } = useI18n();
  return (
    <div className={cx('flex w-full items-center gap-2 rounded-xl border px-3.5 py-2.5', TINT.indigo)}>
      <p role="status" className="min-w-0 flex-1 text-[12px] tabular-nums">
        {aiJobStatusText(job, t, formatNumber)}
      </p>
      <Button size="sm" icon={job.is_paused ? Play : Pause} onClick={() => controls.setPaused(!job.is_paused)}>
        {t(job.is_paused ? 'status.resume' : 'status.pause')}
      </Button>
      <Button size="sm" tone="rose" icon={Square} onClick={controls.stop}>
        {t('common.cancel')}
      </Button>
    </div>
  );
}

function StartButtons({ editor, controls }: Pick<Props, 'editor' | 'controls'>) {
  const { t } = useI18n();
  const { features } = editor.settings;
  return (
    <>
      {features.ai_face_recognition && (
        <Button size="sm" tone="indigo" icon={ScanFace} onClick={() => controls.start('faces')}>
          {t('settings.aiScanFaces')}
        </Button>
      )}
      {features.ai_semantic_search && (
        <Button size="sm" tone="violet" icon={Sparkles} onClick={() => controls.start('semantic')}>
          {t('settings.aiScanSemantic')}
        </Button>
      )}
    </>
  );
}

/** The two AI features, their models and the analysis job. */
export function AiTab({ editor, status, job, controls }: Props) {
  const { t } = useI18n();
  return (
    <>
      <SettingRow icon={Sparkles} label={t('settings.aiOfflineTitle')} description={t('settings.aiOfflineDesc')}>
        {status && <Pill icon={Cpu}>{providerText(status.hardware_provider, t)}</Pill>}
      </SettingRow>
      <div className="grid grid-cols-2 gap-2.5">
        <SwitchRow
          className={BOX}
          label={t('people.title')}
          description={t('nav.people')}
          {...editor.switchOf('ai_face_recognition')}
        />
        <SwitchRow
          className={BOX}
          label={t('settings.aiScanSemantic')}
          description={t('header.aiToggleTitle')}
          {...editor.switchOf('ai_semantic_search')}
        />
      </div>
      {status?.models.map((model) => (
        <ModelRow key={model.id} model={model} onDownload={() => controls.download(model.id)} />
      ))}
      <div className="flex flex-wrap items-center gap-2">
        <Button size="sm" icon={FolderInput} className="mr-auto" onClick={controls.importModels}>
          {t('settings.aiImportLocal')}
        </Button>
        {job.is_running ? (
          <RunningJob job={job} controls={controls} />
        ) : (
          <StartButtons editor={editor} controls={controls} />
        )}
      </div>
      <ErrorBox error={controls.error ?? translateBackendError(job.error)} />
    </>
  );
}
