import { assetUrl } from './bridge';
import type { VideoPlaybackInfo } from './records';
import type { VideoStreamOptions } from './requests';

const THUMBNAIL_FOLDER = '/thumbs_256/';

let thumbnailEdition = 0;

/** The web view never loads an address twice. After this, thumbnails get new ones, in case they were made again. */
export function renewThumbnailUrls() {
  thumbnailEdition++;
}

/** The address under which the page can show a local file. */
export function toAssetUrl(path: string | null | undefined): string | null {
  if (!path) return null;
  return assetUrl(path) + (thumbnailEdition > 0 && path.includes(THUMBNAIL_FOLDER) ? `?${thumbnailEdition}` : '');
}

/** The address of a video on the media server, which expects the values unencoded. */
export function buildVideoStreamUrl(
  info: Pick<VideoPlaybackInfo, 'server_port' | 'session_token' | 'asset_id'>,
  { mode, startSec = 0, deint = 'auto', aspect = 'auto' }: VideoStreamOptions,
): string {
  const query = `mode=${mode}&start=${startSec.toFixed(2)}&deint=${deint}&aspect=${aspect}`;
  return `http://127.0.0.1:${info.server_port}/stream/${info.session_token}/${info.asset_id}?${query}`;
}
