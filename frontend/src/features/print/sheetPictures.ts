/** The pictures of a sheet are copies at the size of their cells, so only a few originals are decoded at a time. */

import { commandClient } from '@/client/commandClient';
import type { Asset } from '@/client/records';
import { toCurrentUrl } from '@/client/urls';
import { PAGE_SIZES, type SheetOptions } from './sheetLayout';

const JPEG_FORMATS = ['JPG', 'JPEG'];
const PRINTABLE_FORMATS = [...JPEG_FORMATS, 'PNG', 'WEBP'];
/** The web view holds every printed pixel about three times over, and embeds it losslessly. */
const DOTS_PER_MILLIMETRE = 200 / 25.4;
const THUMBNAIL_EDGE = 512;
const JPEG_QUALITY = 0.92;
const AT_A_TIME = 3;
const TIME_LIMIT_MS = 10_000;

/** Behind a picture, where it shows through transparent parts too. */
export const FRAME_COLOUR = '#fafaf9';

/** The factor that gives a picture of this size as many pixels as its cell prints. */
function scaleToCell(width: number, height: number, { orientation, side }: SheetOptions): number {
  const page = PAGE_SIZES[orientation];
  return (Math.min(page.w / width, page.h / height) * DOTS_PER_MILLIMETRE) / side;
}

async function reducedCopy(path: string | null, options: SheetOptions): Promise<Blob | null> {
  const url = toCurrentUrl(path);
  if (!url) return null;
  const response = await fetch(url, { cache: 'no-store' });
  const bitmap = await createImageBitmap(await response.blob());
  try {
    const scale = Math.min(1, scaleToCell(bitmap.width, bitmap.height, options));
    const canvas = new OffscreenCanvas(Math.ceil(bitmap.width * scale), Math.ceil(bitmap.height * scale));
    const context = canvas.getContext('2d', { willReadFrequently: true })!;
    context.fillStyle = FRAME_COLOUR;
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.imageSmoothingQuality = 'high';
    context.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
    const copy = await canvas.convertToBlob({ type: 'image/jpeg', quality: JPEG_QUALITY });
    // Frees the pixels now. The garbage collector would let them pile up.
    canvas.width = 0;
    return copy;
  } finally {
    bitmap.close();
  }
}

function thumbnailFillsCell({ width, height, thumb_path }: Asset, options: SheetOptions): boolean {
  if (!width || !height || !thumb_path) return false;
  return Math.max(width, height) * scaleToCell(width, height, options) <= THUMBNAIL_EDGE;
}

/**
 * The file to reduce, or null where the thumbnail is printed. A JPEG comes from the smallest of the back end's
 * reductions that has enough pixels, which is many times faster.
 */
async function largerSource(asset: Asset, options: SheetOptions) {
  const format = asset.format_tag.toUpperCase();
  if (asset.media_type !== 'image' || !PRINTABLE_FORMATS.includes(format)) return null;
  if (options.side === 1 || !JPEG_FORMATS.includes(format)) return asset.abs_path;
  return thumbnailFillsCell(asset, options) ? null : commandClient.ensureHdPreview(asset.id);
}

/** A reduced copy, or the address of the thumbnail. */
type SheetPicture = Blob | string | null;

async function pictureOf(asset: Asset, options: SheetOptions): Promise<SheetPicture> {
  const copy = largerSource(asset, options).then((path) => reducedCopy(path, options));
  const timeLimit = new Promise<null>((resolve) => setTimeout(resolve, TIME_LIMIT_MS, null));
  return (await Promise.race([copy, timeLimit]).catch(() => null)) ?? toCurrentUrl(asset.thumb_path);
}

/** One for each asset: from the original, else from the thumbnail, else null. Rejects once `signal` is aborted. */
export async function sheetPictures(assets: Asset[], options: SheetOptions, signal: AbortSignal) {
  const pictures: SheetPicture[] = [];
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
