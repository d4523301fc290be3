import { useEffect, useRef, useState } from 'react';
import type { Asset } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { clamp } from '@/ui/clamp';
import { ignoreFailure } from '@/ui/useRequest';
import type { Output, StreamListeners } from './StreamVideo';
import { useVideoStream, type StreamChoice } from './useVideoStream';

interface Options {
  asset: Asset;
  initialStartSec: number;
  paused?: boolean;
  onEnded?: () => void;
}

function setPaused(element: HTMLVideoElement | null, paused: boolean) {
  if (paused) element?.pause();
  else element?.play().catch(ignoreFailure);
}

/** The state of the player for one asset, and what its controls do. */
export function usePlayer({ asset, initialStartSec, paused, onEnded }: Options) {
  const { t } = useI18n();
  const { info, infoError, choice, stream, restart } = useVideoStream(asset.id, initialStartSec);
  const videoRef = useRef<HTMLVideoElement>(null);
  const [positionSec, setPositionSec] = useState(choice.startSec);
  const [pendingSeekSec, setPendingSeekSec] = useState<number | null>(null);
  const [measuredSec, setMeasuredSec] = useState(0);
  const [playing, setPlaying] = useState(false);
  const [loading, setLoading] = useState(true);
  const [ended, setEnded] = useState(false);
  const [undecodable, setUndecodable] = useState(false);
  const [output, setOutput] = useState<Output>({ muted: false, volume: 1, boost: 1, rate: 1 });

  const transcode = stream?.transcode ?? false;
  const durationSec = measuredSec || info?.duration_sec || asset.duration_sec || 0;

  useEffect(() => {
    if (paused !== undefined) setPaused(videoRef.current, paused);
  }, [paused]);

  /** Goes on with a new stream: from where the picture stands, unless `change` says otherwise. */
  function changeStream(change: Partial<StreamChoice>) {
    const startSec = change.startSec ?? positionSec;
    restart({ ...change, startSec });
    setPositionSec(startSec);
    setPendingSeekSec(null);
    setUndecodable(false);
    setEnded(false);
    setPlaying(false);
    setLoading(true);
  }

  const forceTranscode = () => changeStream({ forceTranscode: true });

  function togglePlay() {
    // What a transcode has played is gone, so there is nothing to rewind.
    if (transcode && ended) changeStream({ startSec: 0 });
    else setPaused(videoRef.current, !videoRef.current?.paused);
  }

  /** A transcode follows only on `commitSeek`, because each seek starts a new one. */
  function seek(targetSec: number) {
    const clampedSec = clamp(targetSec, 0, durationSec);
    if (transcode) {
      setPendingSeekSec(clampedSec);
    } else if (videoRef.current) {
      videoRef.current.currentTime = clampedSec;
      setPositionSec(clampedSec);
    }
  }

  function commitSeek() {
    if (pendingSeekSec !== null) changeStream({ startSec: pendingSeekSec });
  }

  const listeners: StreamListeners = {
    onLoading: setLoading,
    onPlaying: setPlaying,
    onPosition: setPositionSec,
    onDuration: setMeasuredSec,
    onEnded() {
      setPlaying(false);
      setLoading(false);
      setEnded(true);
      onEnded?.();
    },
    onFailure() {
      if (!transcode) return forceTranscode();
      setPlaying(false);
      setUndecodable(true);
    },
  };

  return {
    info,
    choice,
    stream,
    transcode,
    videoRef,
    listeners,
    error: undecodable ? t('video.decodeError') : infoError,
    loading,
    playing,
    shownSec: pendingSeekSec ?? positionSec,
    durationSec,
    output,
    changeOutput: (change: Partial<Output>) => setOutput((old) => ({ ...old, ...change })),
    changeStream,
    forceTranscode,
    togglePlay,
    seek,
    commitSeek,
  };
}

export type Player = ReturnType<typeof usePlayer>;
