import { useState } from 'react';
import type { Asset } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { cx } from '@/ui/cx';
import { useFocusTrap } from '@/ui/focusTrap';
import { LEVEL, useLayerKeys } from '@/ui/layerKeys';
import { BackgroundMusic } from './BackgroundMusic';
import { ControlBar } from './ControlBar';
import { InfoOverlay } from './InfoOverlay';
import type { SlideshowConfig } from './slideshowConfig';
import { SlideStage } from './SlideStage';
import { useControlsVisibility } from './useControlsVisibility';
import { useFullscreen } from './useFullscreen';
import { usePlayback } from './usePlayback';

const RATING_KEYS = ['0', '1', '2', '3', '4', '5'];
/** These act without bringing the control bar up. */
const QUIET_KEYS = ['escape', 'arrowleft', 'arrowright', 'i'];

interface Props {
  /** Never empty: the main screen ends the show with its last item. */
  items: Asset[];
  config: SlideshowConfig;
  onClose: () => void;
  onSetRating: (assetId: number, rating: number) => void;
  onToggleFavorite: (assetId: number) => void;
}

const hasOverlay = (config: SlideshowConfig) =>
  config.showOverlayDate || config.showOverlayFilename || config.showOverlayRating || config.showOverlayCounter;

/** Plays the items over the whole window. It is dark in both themes. */
export function SlideshowPlayer({ items, config, onClose, onSetRating, onToggleFavorite }: Props) {
  const { t } = useI18n();
  const frame = useFocusTrap();
  const playback = usePlayback(items, config);
  const { item, paused } = playback;
  const controls = useControlsVisibility(paused);
  const [overlayVisible, setOverlayVisible] = useState(hasOverlay(config));
  const [muted, setMuted] = useState(false);
  useFullscreen(config);

  const isVideo = item.media_type === 'video';
  const hasMusic = config.musicPaths.length > 0;
  const actions = {
    onRate: (rating: number) => onSetRating(item.id, rating),
    onToggleFavorite: () => onToggleFavorite(item.id),
    onToggleOverlay: () => setOverlayVisible(!overlayVisible),
    onToggleMute: () => setMuted(!muted),
    onClose,
  };

  const keys: Record<string, () => void> = {
    escape: onClose,
    ' ': playback.togglePause,
    arrowright: playback.next,
    arrowleft: playback.previous,
    f: actions.onToggleFavorite,
    i: actions.onToggleOverlay,
    s: playback.toggleShuffle,
    m: actions.onToggleMute,
    ...Object.fromEntries(RATING_KEYS.map((key, rating) => [key, () => actions.onRate(rating)])),
  };
  useLayerKeys(LEVEL.dialog, (event) => {
    const key = event.key.toLowerCase();
    if (!keys[key]) return;
    event.preventDefault();
    keys[key]();
    if (!QUIET_KEYS.includes(key)) controls.wake();
  });

  return (
    <div
      {...frame}
      aria-label={t('header.slideshow')}
      className={cx(
        'dark fixed inset-0 overflow-hidden bg-black text-zinc-100 scheme-dark outline-none select-none',
        !controls.visible && 'cursor-none',
      )}
      style={{ zIndex: LEVEL.dialog }}
      onMouseMove={controls.wake}
    >
      <SlideStage playback={playback} config={config} />
      {hasMusic && (
        <BackgroundMusic
          paths={config.musicPaths}
          volume={config.musicVolume * (isVideo ? config.duckVolume : 1)}
          paused={paused}
          muted={muted}
        />
      )}
      {paused && !isVideo && (
        <p className="absolute top-6 left-1/2 -translate-x-1/2 rounded-full border border-white/10 bg-black/65 px-4 py-1.5 text-[12px]">
          {t('slideshow.pausedHint')}
        </p>
      )}
      {overlayVisible && <InfoOverlay playback={playback} config={config} />}
      <ControlBar
        playback={playback}
        visible={controls.visible}
        overlayVisible={overlayVisible}
        muted={hasMusic ? muted : null}
        onHover={controls.hover}
        {...actions}
      />
    </div>
  );
}
