import { Clapperboard, Download, Film, Image, Play, SlidersHorizontal, Star } from 'lucide-react';
import { useState } from 'react';
import type { Asset, SlideshowExportProgress } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { ChoiceCards } from '@/ui/ChoiceCards';
import { Modal } from '@/ui/Modal';
import { SegmentedControl } from '@/ui/SegmentedControl';
import { CAPTION } from '@/ui/styles';
import { ExportBox } from './ExportBox';
import { MusicSection } from './MusicSection';
import { applySlideshowPreset, type SlideshowConfig } from './slideshowConfig';
import { OverlaysSection, TimingSection, VideoSection } from './studioSections';

const PRESET_CARDS = [
  { value: 'cinema', text: 'slideshow.presetCinema', icon: Film, tone: 'indigo' },
  { value: 'classic', text: 'slideshow.presetClassic', icon: Image, tone: 'emerald' },
  { value: 'review', text: 'slideshow.presetReview', icon: Star, tone: 'orange' },
  { value: 'custom', text: 'slideshow.presetCustom', icon: SlidersHorizontal, tone: 'stone' },
] as const;

interface Props {
  allItems: Asset[];
  selectedItems: Asset[];
  config: SlideshowConfig;
  exportProgress: SlideshowExportProgress;
  onChangeConfig: (config: SlideshowConfig) => void;
  onStartSlideshow: (playlist: Asset[], config: SlideshowConfig) => void;
  onOpenMp4Export: (playlist: Asset[]) => void;
  onCancelExport: () => void;
  onClose: () => void;
}

const isVideo = (asset: Asset) => asset.media_type === 'video';

/** The studio: it prepares a show, and hands it to the player or to the MP4 export. */
export function SlideshowConfigModal({ allItems, selectedItems, config, exportProgress, ...on }: Props) {
  const { t, formatNumber } = useI18n();
  const hasSelection = selectedItems.length > 0;
  const [selectedOnly, setSelectedOnly] = useState(hasSelection);

  const source = selectedOnly && hasSelection ? selectedItems : allItems;
  const playlist = source.filter((item) => item.is_online && !(config.videoMode === 'skip' && isVideo(item)));
  const videos = playlist.filter(isVideo);
  const countOf = (items: Asset[]) => ({ count: formatNumber(items.length) });
  const section = {
    config,
    change: (fields: Partial<SlideshowConfig>) => on.onChangeConfig({ ...config, ...fields, preset: 'custom' }),
  };

  return (
    <Modal
      icon={Clapperboard}
      title={t('slideshow.title')}
      subtitle={
        t('slideshow.readyCount', playlist.length) +
        (videos.length > 0 ? ` ${t('slideshow.readyVideos', videos.length)}` : '')
      }
      className="max-w-2xl"
      closeOnEscape={false}
      onClose={on.onClose}
      footer={
        <>
          <Button
            icon={Download}
            className="mr-auto"
            disabled={playlist.length === 0 || exportProgress.is_exporting}
            onClick={() => on.onOpenMp4Export(playlist)}
          >
            {t('slideshow.exportMp4')}
          </Button>
          <Button
            variant="primary"
            icon={Play}
            disabled={playlist.length === 0}
            onClick={() => on.onStartSlideshow(playlist, config)}
          >
            {t('slideshow.startBtn', countOf(playlist))}
          </Button>
        </>
      }
    >
      {hasSelection && (
        <SegmentedControl
          label={t('header.slideshow')}
          value={selectedOnly}
          options={[
            { value: true, label: t('slideshow.selectedOnly', countOf(selectedItems)) },
            { value: false, label: t('slideshow.currentView', countOf(allItems)) },
          ]}
          onChange={setSelectedOnly}
        />
      )}
      <div className="space-y-2">
        <h3 className={CAPTION}>{t('slideshow.choosePreset')}</h3>
        <ChoiceCards
          value={config.preset}
          choices={PRESET_CARDS.map(({ text, ...card }) => ({
            ...card,
            label: t(text),
            description: t(`${text}Desc`),
          }))}
          onChange={(preset) => on.onChangeConfig(applySlideshowPreset(preset, config))}
        />
      </div>
      <TimingSection {...section} />
      <VideoSection {...section} />
      <MusicSection {...section} />
      <OverlaysSection {...section} />
      <ExportBox progress={exportProgress} onCancel={on.onCancelExport} />
    </Modal>
  );
}
