import { useEffect, useRef, useState, type RefObject } from 'react';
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
function useTrack(paths: string[], track: number) {
  const [blob, setBlob] = useState<Blob>();
  useEffect(() => {
    const leaving = new AbortController();
    const { signal } = leaving;
    async function load(source: string) {
      const loaded = await (await fetch(source, { signal })).blob();
      signal.throwIfAborted();
      setBlob(loaded);
    }
    const source = toAssetUrl(paths[track % paths.length]);
    if (source) load(source).catch(ignoreFailure);
    return () => leaving.abort();
  }, [paths, track]);
  return blob;
}

/**
 * Makes the element let go of `url`, and then gives the address up. The web view's player locks the whole page for
 * good when it is stopped while it still works out what an MP3 holds, as when a show ends as it starts: so until the
 * element knows what it plays, or has failed, it is only paused.
 */
function letGo(audio: HTMLAudioElement, url: string) {
  const release = () => {
    // Unless a new source has taken its place meanwhile.
    if (audio.getAttribute('src') === url) {
      audio.removeAttribute('src');
      audio.load();
    }
    URL.revokeObjectURL(url);
  };
  audio.pause();
  if (audio.readyState !== HTMLMediaElement.HAVE_NOTHING || audio.error) return release();
  const settled = new AbortController();
  const releaseOnce = () => {
    settled.abort();
    release();
  };
  for (const event of ['loadedmetadata', 'error'])
    audio.addEventListener(event, releaseOnce, { signal: settled.signal });
}

/**
 * Plays `blob` in the element for as long as both stay. A removed element keeps its decoders until it is collected,
 * at a moment of nobody's choosing, and they may still read the source: so the element lets go of its source, and
 * only then is the source's address given up.
 */
function useSource(element: RefObject<HTMLAudioElement | null>, blob: Blob | undefined) {
  useEffect(() => {
    const audio = element.current;
    if (!audio || !blob) return;
    const url = URL.createObjectURL(blob);
    audio.setAttribute('src', url);
    return () => letGo(audio, url);
  }, [element, blob]);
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
  const blob = useTrack(paths, track);
  useSource(audio, blob);

  useEffect(() => rampVolume(audio.current!, volume), [volume]);
  useEffect(() => {
    if (paused || !blob) return;
    const element = audio.current!;
    element.play().catch(ignoreFailure);
    return () => element.pause();
  }, [paused, blob]);

  return <audio ref={audio} loop={paths.length === 1} muted={muted} onEnded={() => setTrack(track + 1)} />;
}
