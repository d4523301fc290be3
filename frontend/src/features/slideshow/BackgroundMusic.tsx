import { useEffect, useRef, useState } from 'react';
import { toAssetUrl } from '@/client/urls';
import { clamp } from '@/ui/clamp';
import { ignoreFailure } from '@/ui/useRequest';

const RAMP_MS = 600;

interface Props {
  /** At least one. */
  paths: string[];
  volume: number;
  paused: boolean;
  muted: boolean;
}

/** The web view plays no sound from an asset URL, so the track is fetched into a blob. */
function useTrackUrl(paths: string[], track: number) {
  const [url, setUrl] = useState<string>();
  useEffect(() => {
    const leaving = new AbortController();
    const { signal } = leaving;
    async function load(source: string) {
      const blob = await (await fetch(source, { signal })).blob();
      signal.throwIfAborted();
      const created = URL.createObjectURL(blob);
      signal.addEventListener('abort', () => URL.revokeObjectURL(created));
      setUrl(created);
    }
    const source = toAssetUrl(paths[track % paths.length]);
    if (source) load(source).catch(ignoreFailure);
    return () => leaving.abort();
  }, [paths, track]);
  return url;
}

/** Takes the volume evenly to `target`. Answers the function that stops it on the way. */
function rampVolume(audio: HTMLAudioElement, target: number) {
  const from = audio.volume;
  const start = performance.now();
  let frame = requestAnimationFrame(function step() {
    const share = Math.min((performance.now() - start) / RAMP_MS, 1);
    audio.volume = clamp(from + (target - from) * share, 0, 1);
    if (share < 1) frame = requestAnimationFrame(step);
  });
  return () => cancelAnimationFrame(frame);
}

/** Plays the tracks in turn and without end. Music that cannot be played leaves the show silent. */
export function BackgroundMusic({ paths, volume, paused, muted }: Props) {
  const audio = useRef<HTMLAudioElement>(null);
  const [track, setTrack] = useState(0);
  const url = useTrackUrl(paths, track);

  useEffect(() => rampVolume(audio.current!, volume), [volume]);
  useEffect(() => {
    if (paused || !url) return;
    const element = audio.current!;
    element.play().catch(ignoreFailure);
    return () => element.pause();
  }, [paused, url]);

  return <audio ref={audio} src={url} loop={paths.length === 1} muted={muted} onEnded={() => setTrack(track + 1)} />;
}
