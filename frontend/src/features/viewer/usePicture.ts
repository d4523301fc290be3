import { useEffect, useRef, useState } from 'react';
import type { Asset } from '@/client/records';
import { toCurrentUrl } from '@/client/urls';
import { useStableCallback } from '@/ui/useStableCallback';
import type { Size } from './geometry';
import { createQueue, loadBestPicture, preloadPicture } from './pictureLoading';

const LEAVING_MS = 190;
const PRELOADED_OFFSETS = [1, 2, -1];

/** A loaded picture, with its natural size. */
export interface Picture extends Size {
  assetId: number;
  src: string;
  alt: string;
}

interface Display {
  /** The asset whose loading ended last, with a picture or without. */
  assetId?: number;
  picture?: Picture;
  /** The picture fades in, since it replaced another asset's. */
  animate?: boolean;
  /** That other picture, while it fades out. */
  leaving?: Picture;
}

function afterLoading(old: Display, { id, file_name }: Asset, image: HTMLImageElement | null): Display {
  if (!image) return { assetId: id };
  const picture = { assetId: id, src: image.src, alt: file_name, w: image.naturalWidth, h: image.naturalHeight };
  if (old.assetId === id) return { ...old, picture };
  return { assetId: id, picture, animate: Boolean(old.picture), leaving: old.picture };
}

/** The picture on display. It is the previous photo's until `settled`; a video has none. */
export function usePicture(asset: Asset) {
  const [display, setDisplay] = useState<Display>({});
  const [enqueue] = useState(createQueue);
  const isPhoto = asset.media_type === 'image';
  if (!isPhoto && display.assetId !== asset.id) setDisplay({ assetId: asset.id });

  const load = useStableCallback(async (signal: AbortSignal) => {
    const image = await loadBestPicture(asset, signal);
    if (!signal.aborted) setDisplay((old) => afterLoading(old, asset, image));
  });
  // The address changes whenever the file may have.
  const address = toCurrentUrl(asset.abs_path);
  useEffect(() => {
    if (!isPhoto) return;
    const run = new AbortController();
    enqueue(run.signal, () => load(run.signal));
    return () => run.abort();
  }, [asset.id, asset.is_online, address, isPhoto, enqueue, load]);

  useEffect(() => {
    if (!display.leaving) return;
    const timer = setTimeout(() => setDisplay((old) => ({ ...old, leaving: undefined })), LEAVING_MS);
    return () => clearTimeout(timer);
  }, [display.leaving]);

  return { ...display, settled: display.assetId === asset.id };
}

/** Loads the neighbours of `index`, but not before the asset there is `settled`. */
export function usePreloading(items: Asset[], index: number, settled: boolean) {
  const [enqueue] = useState(createQueue);
  const kept = useRef(new Map<number, HTMLImageElement | null>());

  useEffect(() => {
    if (!settled) return;
    const run = new AbortController();
    for (const offset of PRELOADED_OFFSETS) {
      const neighbour = items[index + offset];
      if (neighbour?.media_type !== 'image') continue;
      enqueue(run.signal, async () => kept.current.set(offset, await preloadPicture(neighbour)));
    }
    return () => run.abort();
  }, [items, index, settled, enqueue]);
}
