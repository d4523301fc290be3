import { commandClient } from '@/client/commandClient';
import type { Asset } from '@/client/records';
import { toCurrentUrl } from '@/client/urls';
import { ignoreFailure } from '@/ui/useRequest';

const DISPLAYABLE_FORMATS = ['JPG', 'PNG', 'WEBP', 'GIF', 'BMP', 'AVIF'];

/** How long work may hold up the next: a dead drive must not block the photos of the others. */
const PATIENCE_MS = 1500;

/** Resolves with the decoded picture, or with null when it cannot be loaded. */
export async function loadImage(url: string | null): Promise<HTMLImageElement | null> {
  if (!url) return null;
  const image = new Image();
  image.decoding = 'async';
  await new Promise((resolve) => {
    image.onload = image.onerror = resolve;
    image.src = url;
  });
  if (image.naturalWidth === 0 || image.naturalHeight === 0) return null;
  await image.decode().catch(ignoreFailure);
  return image;
}

/** The address of the file itself, if the web view can show that. */
export function originalUrl(photo: Asset): string | null {
  const displayable = photo.is_online && DISPLAYABLE_FORMATS.includes(photo.format_tag.toUpperCase());
  return displayable ? toCurrentUrl(photo.abs_path) : null;
}

const openRequests = new Map<number, Promise<string | null>>();

/** Stepping to a photo whose preview is still being made ahead of time does not make it a second time. */
function hdPreviewUrl({ id }: Asset): Promise<string | null> {
  const request =
    openRequests.get(id) ??
    commandClient
      .ensureHdPreview(id)
      .then(toCurrentUrl, () => null)
      .finally(() => openRequests.delete(id));
  openRequests.set(id, request);
  return request;
}

/** The original, else the HD preview, else the thumbnail. Null when none loads, or once `signal` is aborted. */
export async function loadBestPicture(photo: Asset, signal: AbortSignal): Promise<HTMLImageElement | null> {
  for (const source of [originalUrl, hdPreviewUrl, () => toCurrentUrl(photo.thumb_path)]) {
    const url = await source(photo);
    const image = signal.aborted ? null : await loadImage(url);
    if (image || signal.aborted) return image;
  }
  return null;
}

/** Gets a photo ready that may be shown next. It stays decoded for as long as the result is kept. */
export async function preloadPicture(photo: Asset): Promise<HTMLImageElement | null> {
  return photo.is_online ? loadImage(originalUrl(photo) ?? (await hdPreviewUrl(photo))) : null;
}

/** Runs work in turn, and skips what was aborted while it waited. So a held arrow key piles nothing up. */
export function createQueue() {
  let last: Promise<unknown> = Promise.resolve();
  const patience = () => new Promise((resolve) => setTimeout(resolve, PATIENCE_MS));
  return (signal: AbortSignal, work: () => Promise<unknown>) => {
    last = last.then(() => signal.aborted || Promise.race([work(), patience()]));
  };
}
