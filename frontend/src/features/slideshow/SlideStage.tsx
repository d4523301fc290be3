import { useEffect, useState } from 'react';
import { UniversalVideoPlayer } from '@/features/video/UniversalVideoPlayer';
import { cx } from '@/ui/cx';
import type { SlideshowConfig } from './slideshowConfig';
import type { Playback } from './usePlayback';
import { useSlidePictures, type SlidePicture } from './useSlidePictures';

/** The motion outlasts the slide, so that it does not stand still during the transition. */
const KEN_BURNS_EXTRA_SEC = 1.4;
const KEN_BURNS_MOTIONS = 4;
/** Long enough to read why a video does not play. */
const UNPLAYABLE_SEC = 2;

const ENTRANCES = {
  crossfade: 'transition-enter-fade',
  fade: 'transition-enter-fade',
  slide: 'transition-enter-slide',
  none: '',
};

interface Props {
  playback: Playback;
  config: SlideshowConfig;
}

/** Goes on after `seconds`, unless that is null. A pause or a change of the item's record starts the time anew. */
function useAdvanceTimer({ item, visit, paused, next }: Playback, seconds: number | null) {
  useEffect(() => {
    if (paused || seconds === null) return;
    const timer = setTimeout(next, seconds * 1000);
    return () => clearTimeout(timer);
  }, [item, visit, paused, next, seconds]);
}

function VideoSlide({ playback, config }: Props) {
  const [unplayable, setUnplayable] = useState(false);
  const clipSec = config.videoMode === 'clip' ? config.videoClipSec : null;
  useAdvanceTimer(playback, unplayable ? UNPLAYABLE_SEC : clipSec);
  // It ends above the control bar, which would otherwise cover the video's own controls.
  return (
    <div className="absolute inset-x-0 top-0 bottom-16 p-3.5 *:max-w-none">
      <UniversalVideoPlayer
        asset={playback.item}
        autoPlay={!playback.paused}
        paused={playback.paused}
        suspendShortcuts
        showConverterButton={false}
        onEnded={playback.next}
        onUnplayable={() => setUnplayable(true)}
      />
    </div>
  );
}

function PhotoLayer({ picture, animation, playback, config }: Props & { picture: SlidePicture; animation: string }) {
  return (
    <div className={cx('absolute inset-0', animation)}>
      {picture.url && (
        <img
          src={picture.url}
          alt={picture.alt}
          draggable={false}
          className={cx('size-full object-contain', config.kenBurns && `kb-${picture.position % KEN_BURNS_MOTIONS}`)}
          style={{
            animationDuration: `${config.durationSec + KEN_BURNS_EXTRA_SEC}s`,
            animationPlayState: playback.paused ? 'paused' : 'running',
          }}
        />
      )}
    </div>
  );
}

/** Shows the current item, and moves on when its time is up. */
export function SlideStage(props: Props) {
  const { playback, config } = props;
  const { current, exiting, ready } = useSlidePictures(playback, config.transition === 'crossfade');
  useAdvanceTimer(playback, ready ? config.durationSec : null);

  if (playback.item.media_type === 'video')
    return <VideoSlide key={`${playback.item.id}-${playback.visit}`} {...props} />;
  // One list with keys: the exiting picture keeps its element, and with it its motion.
  return [exiting, current].map(
    (picture) =>
      picture && (
        <PhotoLayer
          key={picture.key}
          {...props}
          picture={picture}
          animation={picture === exiting ? 'transition-exit-fade' : ENTRANCES[config.transition]}
        />
      ),
  );
}
