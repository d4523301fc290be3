import { useCallback, useEffect, useMemo, useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { VideoPlaybackInfo } from '@/client/records';
import { useAnswer } from '@/ui/useAnswer';
import { useStableCallback } from '@/ui/useStableCallback';
import { feedTranscode } from './transcodeFeed';

export interface StreamChoice {
  forceTranscode: boolean;
  deint: 'auto' | 'on' | 'off';
  aspect: 'auto' | '4:3' | '16:9';
  /** Where playback begins. A transcode counts its own time from here. */
  startSec: number;
}

/** What one video element plays. */
export interface Stream extends StreamChoice {
  /** Differs for every restart, even one with the same choice. */
  serial: number;
  info: VideoPlaybackInfo;
  transcode: boolean;
}

function needsTranscode(info: VideoPlaybackInfo, { forceTranscode, deint, aspect }: StreamChoice): boolean {
  return forceTranscode || !info.direct_compatible || deint === 'on' || aspect !== 'auto';
}

/** Asks how a video can be played, and turns the answer and the user's choices into the stream to show. */
export function useVideoStream(assetId: number, initialStartSec: number) {
  const [choice, setChoice] = useState<StreamChoice & { serial: number }>({
    forceTranscode: false,
    deint: 'auto',
    aspect: 'auto',
    startSec: Math.max(initialStartSec, 0),
    serial: 0,
  });
  const [attempt, setAttempt] = useState({ assetId });
  const answer = useAnswer(useCallback(() => commandClient.getVideoPlaybackInfo(attempt.assetId), [attempt]));
  const info = answer.value;

  const stream = useMemo<Stream | null>(
    () => (info?.is_online ? { ...choice, info, transcode: needsTranscode(info, choice) } : null),
    [info, choice],
  );

  function restart(change: Partial<StreamChoice>) {
    setChoice((old) => ({ ...old, ...change, serial: old.serial + 1 }));
    if (answer.error) setAttempt({ assetId });
  }

  return { info, infoError: answer.loading ? undefined : answer.error, choice, stream, restart };
}

function streamUrl({ info, transcode, startSec, deint, aspect }: Stream, offsetSec = 0): string {
  return commandClient.buildVideoStreamUrl(info, {
    mode: transcode ? 'transcode' : 'auto',
    startSec: transcode ? startSec + offsetSec : 0,
    deint,
    aspect,
  });
}

/** Connects the element to the stream for as long as both stay. `on` hears what the element cannot report. */
export function useStreamSource(
  element: HTMLVideoElement | null,
  stream: Stream,
  on: { onEnded: () => void; onFailure: () => void },
) {
  const fail = useStableCallback(on.onFailure);
  // Only at the beginning does an empty transcode tell of a broken file. A seek may land behind the last frame.
  const findNothing = useStableCallback(stream.startSec > 0 ? on.onEnded : on.onFailure);
  useEffect(() => {
    if (!element) return;
    const leaving = new AbortController();
    if (stream.transcode) {
      const urlAt = (offsetSec: number) => streamUrl(stream, offsetSec);
      feedTranscode(element, urlAt, leaving.signal).then(
        (hasContent) => hasContent || findNothing(),
        () => leaving.signal.aborted || fail(),
      );
    } else {
      element.setAttribute('src', streamUrl(stream));
    }
    return () => {
      leaving.abort();
      // A removed element would keep its connection and its decoders.
      element.removeAttribute('src');
      element.load();
    };
  }, [element, stream, fail, findNothing]);
}
