import { useEffect, useImperativeHandle, useRef, useState, type Ref } from 'react';
import { useAudioBoost } from './useAudioBoost';
import { useStreamSource, type Stream } from './useVideoStream';

/** A start this close to the beginning is not worth a jump. */
const NEAR_START_SEC = 0.5;

export interface Output {
  muted: boolean;
  volume: number;
  boost: number;
  rate: number;
}

export interface StreamListeners {
  onLoading: (loading: boolean) => void;
  onPlaying: (playing: boolean) => void;
  /** In seconds of the video, wherever the stream began. */
  onPosition: (positionSec: number) => void;
  onDuration: (durationSec: number) => void;
  onEnded: () => void;
  onFailure: () => void;
}

interface Props extends StreamListeners {
  ref: Ref<HTMLVideoElement | null>;
  stream: Stream;
  output: Output;
  autoPlay: boolean;
  onClick: () => void;
}

function applyOutput(element: HTMLVideoElement, { muted, volume, rate }: Output) {
  Object.assign(element, { muted, volume, playbackRate: rate });
}

/** The video element of one stream. Give it the stream's serial as its key. */
export function StreamVideo({ ref, stream, output, autoPlay, ...on }: Props) {
  const [element, setElement] = useState<HTMLVideoElement | null>(null);
  const hasBegun = useRef(false);

  useImperativeHandle<HTMLVideoElement | null, HTMLVideoElement | null>(ref, () => element, [element]);
  useStreamSource(element, stream, on);
  useAudioBoost(element, output.boost);
  useEffect(() => {
    if (element) applyOutput(element, output);
  }, [element, output]);

  function begin(video: HTMLVideoElement) {
    on.onLoading(false);
    applyOutput(video, output);
    const isBeforeStart = stream.startSec > NEAR_START_SEC && video.currentTime < NEAR_START_SEC;
    if (!hasBegun.current && !stream.transcode && isBeforeStart) video.currentTime = stream.startSec;
    hasBegun.current = true;
  }

  function followTime(video: HTMLVideoElement) {
    if (!hasBegun.current) return;
    on.onPosition(video.currentTime + (stream.transcode ? stream.startSec : 0));
    // Having once waited for a file, the web view may play on without ever saying so.
    if (!stream.transcode && !video.seeking) on.onLoading(false);
  }

  return (
    <video
      ref={setElement}
      crossOrigin="anonymous"
      autoPlay={autoPlay}
      className="absolute inset-0 size-full object-contain"
      onClick={on.onClick}
      onLoadStart={() => on.onLoading(true)}
      onWaiting={() => on.onLoading(true)}
      onCanPlay={({ currentTarget }) => begin(currentTarget)}
      onPlaying={() => {
        on.onLoading(false);
        on.onPlaying(true);
      }}
      onPause={() => on.onPlaying(false)}
      onDurationChange={({ currentTarget: { duration } }) => {
        if (!stream.transcode && Number.isFinite(duration) && duration > 0) on.onDuration(duration);
      }}
      onTimeUpdate={({ currentTarget }) => followTime(currentTarget)}
      onEnded={on.onEnded}
      onError={on.onFailure}
    />
  );
}
