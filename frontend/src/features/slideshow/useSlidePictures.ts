import { useEffect, useRef, useState } from 'react';
import type { Asset } from '@/client/records';
import { loadBestPicture, preloadPicture } from '@/features/viewer/pictureLoading';
import { useStableCallback } from '@/ui/useStableCallback';
import type { Playback } from './usePlayback';

/** A little longer than the style sheet's fade. */
const CROSSFADE_MS = 700;

export interface SlidePicture {
  key: string;
  /** Null when nothing of the photo could be loaded. */
  url: string | null;
  alt: string;
  position: number;
}

interface Pictures {
  current?: SlidePicture;
  exiting?: SlidePicture;
}

function usePreloading(upcoming: Asset[]) {
  const held = useRef<unknown>(null);
  useEffect(() => {
    held.current = upcoming.filter((item) => item.media_type !== 'video').map(preloadPicture);
  }, [upcoming]);
}

/** The photos on the stage. The old one stays until the new one is decoded; `ready` says that it has come. */
export function useSlidePictures({ item, position, upcoming }: Playback, crossfade: boolean) {
  const [{ current, exiting }, setPictures] = useState<Pictures>({});
  const key = `${item.id}-${position}`;
  const isVideo = item.media_type === 'video';
  if (isVideo && current) setPictures({});

  // Stable, so that a new rating does not load the photo again.
  const load = useStableCallback(async (signal: AbortSignal) => {
    const image = await loadBestPicture(item, signal);
    if (signal.aborted) return;
    setPictures((old) => ({
      current: { key, url: image?.src ?? null, alt: item.file_name, position },
      exiting: crossfade && old.current?.key !== key ? old.current : undefined,
    }));
  });

  useEffect(() => {
    if (isVideo) return;
    const leaving = new AbortController();
    void load(leaving.signal);
    return () => leaving.abort();
  }, [key, isVideo, load]);

  useEffect(() => {
    if (!exiting) return;
    const timer = setTimeout(() => setPictures((old) => ({ current: old.current })), CROSSFADE_MS);
    return () => clearTimeout(timer);
  }, [exiting]);

  usePreloading(upcoming);
  return { current, exiting, ready: current?.key === key };
}
