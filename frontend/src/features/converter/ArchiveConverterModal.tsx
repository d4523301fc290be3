import { Archive, Lock } from 'lucide-react';
import { useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { Asset, ConvertProgress } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import { LEVEL } from '@/ui/layerKeys';
import { Modal } from '@/ui/Modal';
import { ErrorBox } from '@/ui/Notice';
import { Pill } from '@/ui/Pill';
import { useRequest } from '@/ui/useRequest';
import { AdvancedChoices, type Choices } from './AdvancedChoices';
import { ConvertQueue } from './ConvertQueue';
import { PresetCards, type Preset } from './PresetCards';

/** A longer selection is folded away at first. */
const MAX_VIDEOS_SHOWN = 3;

const DEFAULT_CHOICES: Choices = {
  deinterlace: 'auto_25p',
  keep_original: true,
  preserve_timestamps: true,
  copy_app_metadata: true,
};

interface Props {
  /** Without any, the dialog serves to watch the queue. */
  videos: Asset[];
  jobs: ConvertProgress[];
  onClose: () => void;
  onJobsStarted: (jobs: ConvertProgress[]) => void;
  onCancelJob: (jobId: string) => void;
}

function SelectedVideos({ videos }: { videos: Asset[] }) {
  const { t } = useI18n();
  return (
    <CollapsibleSection
      title={t('converter.selectedVideos', { count: videos.length })}
      defaultOpen={videos.length <= MAX_VIDEOS_SHOWN}
    >
      <ul className="max-h-40 space-y-1.5 overflow-y-auto text-[12px]">
        {videos.map((video) => (
          <li key={video.id} className="flex items-center gap-1.5">
            <span className="min-w-0 flex-1 truncate">{video.file_name}</span>
            {video.read_only && (
              <Pill tone="amber" icon={Lock}>
                {t('folders.badgeReadOnly')}
              </Pill>
            )}
            <Pill>{video.format_tag}</Pill>
          </li>
        ))}
      </ul>
    </CollapsibleSection>
  );
}

export function ArchiveConverterModal({ videos, jobs, onClose, onJobsStarted, onCancelJob }: Props) {
  const { t } = useI18n();
  const [preset, setPreset] = useState<Preset>('h264_mp4');
  const [choices, setChoices] = useState(DEFAULT_CHOICES);
  const request = useRequest();
  const count = videos.length;
  const reencodes = preset !== 'remux_repair';
  const mustKeepOriginal = videos.some((video) => video.read_only);

  async function start() {
    const folder = await commandClient.pickDirectory(t('dialog.pickFolder'));
    if (!folder) return;
    await request.run(async () => {
      const started = await commandClient.startArchiveConvert({
        ...choices,
        asset_ids: videos.map((video) => video.id),
        preset,
        deinterlace: reencodes ? choices.deinterlace : 'off',
        keep_original: choices.keep_original || mustKeepOriginal,
        output_dir: folder,
      });
      onJobsStarted(started);
    });
  }

  return (
    <Modal
      icon={Archive}
      tone="violet"
      title={t('converter.title')}
      subtitle={count === 1 ? t('converter.subtitleOne') : t('converter.subtitleMany', count)}
      level={LEVEL.converter}
      className="max-h-[88vh] max-w-2xl"
      closeOnEscape={false}
      onClose={onClose}
      footer={
        <>
          <Button onClick={onClose}>{t('common.close')}</Button>
          <Button variant="primary" disabled={request.busy || count === 0} onClick={start}>
            {request.busy ? t('converter.starting') : t('converter.startBtn', { count })}
          </Button>
        </>
      }
    >
      {count > 0 && <SelectedVideos videos={videos} />}
      <PresetCards value={preset} onChange={setPreset} />
      <AdvancedChoices
        choices={choices}
        reencodes={reencodes}
        mustKeepOriginal={mustKeepOriginal}
        onChange={(change) => setChoices({ ...choices, ...change })}
      />
      <ErrorBox error={request.error} />
      {jobs.length > 0 && <ConvertQueue jobs={jobs} onCancel={onCancelJob} />}
    </Modal>
  );
}
