/** The pictures of a sheet are copies at the size of their cells, so only a few originals are decoded at a time. */

import { commandClient } from '@/client/commandClient';
import type { Asset } from '@/client/records';
import { toCurrentUrl } from '@/client/urls';
import { PAGE_SIZES, type SheetOptions } from './sheetLayout';

const JPEG_FORMATS = ['JPG', 'JPEG'];
const PRINTABLE_FORMATS = [...JPEG_FORMATS, 'PNG', 'WEBP'];
const DOTS_PER_MILLIMETRE = 240 / 25.4;
const JPEG_QUALITY = 0.92;
const AT_A_TIME = 3;
const TIME_LIMIT_MS = 10_000;

/** Behind a picture, where it shows through transparent parts too. */
export const FRAME_COLOUR = '#fafaf9';

async function reducedCopy(path: string | null, { orientation, side }: SheetOptions): Promise<Blob | null> {
  const url = toCurrentUrl(path);
  if (!url) return null;
  const response = await fetch(url, { cache: 'no-store' });
  const bitmap = await createImageBitmap(await response.blob());
  try {
    const page = PAGE_SIZES[orientation];
    const scale = Math.min(1, (Math.min(page.w / bitmap.width, page.h / bitmap.height) * DOTS_PER_MILLIMETRE) / side);
    const canvas = new OffscreenCanvas(Math.ceil(bitmap.width * scale), Math.ceil(bitmap.height * scale));
    const context = canvas.getContext('2d', { willReadFrequently: true })!;
    context.fillStyle = FRAME_COLOUR;
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.imageSmoothingQuality = 'high';
    context.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
    return canvas.convertToBlob({ type: 'image/jpeg', quality: JPEG_QUALITY });
  } finally {
    bitmap.close();
  }
}

/** The back end reduces a JPEG many times faster, and its preview has enough pixels for all but a whole page. */
async function bestSource({ id, abs_path, format_tag, media_type }: Asset, { side }: SheetOptions) {
  const format = format_tag.toUpperCase();
  if (media_type !== 'image' || !PRINTABLE_FORMATS.includes(format)) return null;
  return side > 1 && JPEG_FORMATS.includes(format) ? commandClient.ensureHdPreview(id) : abs_path;
}

async function pictureOf(asset: Asset, options: SheetOptions): Promise<Blob | null> {
  const best = bestSource(asset, options).then((path) => reducedCopy(path, options));
  const timeLimit = new Promise<null>((resolve) => setTimeout(resolve, TIME_LIMIT_MS, null));
  const picture = await Promise.race([best, timeLimit]).catch(() => null);
  return picture ?? reducedCopy(asset.thumb_path, options).catch(() => null);
}

/** One for each asset: from the original, else from the thumbnail, else null. Rejects once `signal` is aborted. */
export async function sheetPictures(assets: Asset[], options: SheetOptions, signal: AbortSignal) {
  const pictures: (Blob | null)[] = [];
  const remaining = assets.entries();
  async function work() {
    for (const [index, asset] of remaining) {
      pictures[index] = await pictureOf(asset, options);
      signal.throwIfAborted();
    }
  }
  await Promise.all(Array.from({ length: AT_A_TIME }, work));
  return pictures;
}
