import { Download, FileArchive, Film, Info, Mail } from 'lucide-react';
import { useState } from 'react';
import type { Asset, ExportProgress, SlideshowExportProgress } from '@/client/records';
import type { SlideshowConfig } from '@/features/slideshow/slideshowConfig';
import { translateBackendError } from '@/i18n/backendMessages';
import { useI18n, type I18n } from '@/i18n/I18nProvider';
import { IDLE_SLIDESHOW_EXPORT } from '@/shell/state/progressStore';
import { Button } from '@/ui/Button';
import { ChoiceCards, type Choice } from '@/ui/ChoiceCards';
import { LEVEL } from '@/ui/layerKeys';
import { Modal } from '@/ui/Modal';
import { ErrorBox, Notice } from '@/ui/Notice';
import { CAPTION } from '@/ui/styles';
import { useRequest } from '@/ui/useRequest';
import { FormatSection, PrivacySection } from './choiceSections';
import { choicesForMode, sizeLabel, type ExportChoices, type ExportMode } from './exportChoices';
import { fileJobView, slideshowJobView } from './jobView';
import { ProgressBox } from './ProgressBox';
import { startFileExport, startSlideshowExport } from './startExport';

interface Props {
  items: Asset[];
  initialMode?: ExportMode;
  progress: ExportProgress;
  slideshowConfig?: SlideshowConfig;
  slideshowProgress?: SlideshowExportProgress;
  onCancel: () => void;
  onCancelSlideshow?: () => void;
  onClose: () => void;
}

const NOTHING_ONLINE = 'Keine online verfügbaren Dateien zum Exportieren gefunden.';

function startLabel(mode: ExportMode, count: number, t: I18n['t']): string {
  if (mode === 'mail') return t('export.startMailBtn', { count });
  if (mode === 'mp4') return t('slideshow.exportMp4');
  return count === 1 ? t('export.startSingleBtn') : t('export.startBtn', { count });
}

/** Sends assets out of the library: by mail, as copies, or as the video of a slideshow. */
export function ExportModal(props: Props) {
  const { items, initialMode = 'mail', slideshowProgress = IDLE_SLIDESHOW_EXPORT, onCancel, onClose } = props;
  const i18n = useI18n();
  const { t } = i18n;
  const [mode, setMode] = useState(initialMode);
  const [choices, setChoices] = useState(() => choicesForMode(initialMode));
  const request = useRequest();

  const count = items.length;
  const isSlideshow = mode === 'mp4';
  const job = isSlideshow ? slideshowJobView(slideshowProgress, i18n) : fileJobView(props.progress, i18n);
  const icons = { mail: Mail, save: count > 1 ? FileArchive : Download, mp4: Film };
  const videoSize = `MP4 · ${sizeLabel(choices.max_edge, t)}`;
  const presets: Choice<ExportMode>[] = [
    { value: 'mail', icon: icons.mail, label: t('export.presetMail'), description: t('export.presetMailSub') },
    { value: 'save', icon: icons.save, label: t('export.presetOrig'), description: t('export.presetOrigSub') },
    { value: 'mp4', icon: icons.mp4, label: t('slideshow.exportMp4'), description: videoSize },
  ];

  const change = (fields: Partial<ExportChoices>) => setChoices({ ...choices, ...fields });

  function chooseMode(next: ExportMode) {
    setMode(next);
    setChoices(choicesForMode(next, choices));
    request.setError(null);
  }

  function start() {
    if (!isSlideshow) return request.run(() => startFileExport(items, choices, mode === 'mail', t));
    const online = items.filter((item) => item.is_online);
    if (online.length === 0) return request.setError(translateBackendError(NOTHING_ONLINE));
    return request.run(() => startSlideshowExport(online, choices, t, props.slideshowConfig));
  }

  return (
    <Modal
      icon={icons[mode]}
      title={count === 1 ? t('export.titleSingle') : t('export.titleGeneric', count)}
      subtitle={t(count === 1 ? 'export.subtitleSingle' : 'export.subtitle')}
      level={LEVEL.output}
      className="max-h-[88vh] max-w-xl"
      closeOnEscape={false}
      onClose={onClose}
      footer={
        <>
          <Button onClick={onClose}>{t('common.close')}</Button>
          <Button
            variant="primary"
            icon={icons[mode]}
            disabled={request.busy || job.running || count === 0}
            onClick={start}
          >
            {startLabel(mode, count, t)}
          </Button>
        </>
      }
    >
      <section className="space-y-2">
        <h3 className={CAPTION}>{t('export.quickPresets')}</h3>
        <ChoiceCards value={mode} choices={presets} onChange={chooseMode} />
      </section>
      {mode === 'mail' && count > 0 && (
        <Notice tone="indigo" icon={Info}>
          {count === 1 ? t('export.mailInfoSingle') : t('export.mailInfoMulti', count)}
        </Notice>
      )}
      <FormatSection choices={choices} isSlideshow={isSlideshow} onChange={change} />
      {!isSlideshow && <PrivacySection choices={choices} onChange={change} />}
      <ProgressBox job={job} onCancel={isSlideshow ? (props.onCancelSlideshow ?? onCancel) : onCancel} />
      <ErrorBox error={request.error} />
    </Modal>
  );
}
