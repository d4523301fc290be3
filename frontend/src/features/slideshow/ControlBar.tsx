import { Heart, Info, Pause, Play, Shuffle, SkipBack, SkipForward, Volume2, VolumeX, X } from 'lucide-react';
import { useI18n } from '@/i18n/I18nProvider';
import { IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { StarPicker } from '@/ui/markPickers';
import type { Playback } from './usePlayback';

interface Props {
  playback: Playback;
  visible: boolean;
  overlayVisible: boolean;
  /** Null without music. */
  muted: boolean | null;
  onHover: (inside: boolean) => void;
  onRate: (rating: number) => void;
  onToggleFavorite: () => void;
  onToggleOverlay: () => void;
  onToggleMute: () => void;
  onClose: () => void;
}

const GROUP = 'flex items-center gap-1.5 rounded-xl bg-zinc-900/85 p-1.5';

const pressed = (on: boolean, tone: 'indigo' | 'rose' = 'indigo') => ({ 'aria-pressed': on, tone: on && tone });

export function ControlBar({ playback, visible, overlayVisible, muted, ...on }: Props) {
  const { t } = useI18n();
  const { item } = playback;
  return (
    <footer
      className={cx(
        'absolute inset-x-0 bottom-0 grid grid-cols-[1fr_auto_1fr] bg-linear-to-t from-black/85 to-transparent px-6 pt-3 pb-4 transition-opacity duration-300',
        !visible && 'pointer-events-none opacity-0',
      )}
      onMouseEnter={() => on.onHover(true)}
      onMouseLeave={() => on.onHover(false)}
    >
      <div className={cx(GROUP, 'justify-self-start')}>
        <IconButton icon={SkipBack} title={t('slideshow.prevTitle')} onClick={playback.previous} />
        <IconButton
          variant="primary"
          icon={playback.paused ? Play : Pause}
          title={t('slideshow.playPauseTitle')}
          onClick={playback.togglePause}
        />
        <IconButton icon={SkipForward} title={t('slideshow.nextTitle')} onClick={playback.next} />
        <span className="px-2 text-[12px] text-zinc-300 tabular-nums">{playback.counter}</span>
      </div>
      <div className={GROUP}>
        <StarPicker value={item.rating} titleOf={(n) => t('slideshow.rateTitle', n, { n })} onChange={on.onRate} />
        <IconButton
          icon={Heart}
          title={t('slideshow.favTitle')}
          {...pressed(item.is_favorite, 'rose')}
          className="aria-pressed:*:fill-current"
          onClick={on.onToggleFavorite}
        />
      </div>
      <div className={cx(GROUP, 'justify-self-end')}>
        <IconButton
          icon={Shuffle}
          title={t('slideshow.shuffleTitle')}
          {...pressed(playback.shuffled)}
          onClick={playback.toggleShuffle}
        />
        <IconButton
          icon={Info}
          title={t('slideshow.overlayToggleTitle')}
          {...pressed(overlayVisible)}
          onClick={on.onToggleOverlay}
        />
        {muted !== null && (
          <IconButton
            icon={muted ? VolumeX : Volume2}
            title={t('slideshow.muteMusicTitle')}
            onClick={on.onToggleMute}
          />
        )}
        <IconButton icon={X} title={t('slideshow.exitTitle')} onClick={on.onClose} />
      </div>
    </footer>
  );
}
