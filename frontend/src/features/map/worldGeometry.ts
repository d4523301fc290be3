/**
 * The world's geometry, decoded once a page. The map has it decoded on a worker, since decoding the atlas takes longer
 * than several frames; everything else that needs it may wait for it here, and none pulls the atlas into its script.
 */

import type { WorldGeometry } from './worldGeo';

let kept: WorldGeometry | undefined;
let arriving: Promise<WorldGeometry> | undefined;

/** The geometry, once it has been decoded. */
export const keptWorldGeometry = (): WorldGeometry | undefined => kept;

/** The first geometry kept is the one that every later caller gets. */
export function keepWorldGeometry(geometry: WorldGeometry): WorldGeometry {
  kept ??= geometry;
  return kept;
}

function decodeOnWorker(): Promise<WorldGeometry> {
  return new Promise((resolve, reject) => {
    const worker = new Worker(new URL('./atlasWorker.ts', import.meta.url), { type: 'module' });
    worker.onmessage = ({ data }: MessageEvent<WorldGeometry>) => {
      worker.terminate();
      resolve(data);
    };
    worker.onerror = (error) => {
      worker.terminate();
      reject(error);
    };
  });
}

const decodeHere = async () => (await import('./worldGeo')).getWorldGeometry();

/** Starts decoding, unless that has begun. Where no worker can be had, the page decodes it itself. */
export function loadWorldGeometry(): Promise<WorldGeometry> {
  if (kept) return Promise.resolve(kept);
  arriving ??= (typeof Worker === 'undefined' ? decodeHere() : decodeOnWorker().catch(decodeHere)).then(
    keepWorldGeometry,
  );
  return arriving;
}
