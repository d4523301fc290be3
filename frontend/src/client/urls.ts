import { assetUrl } from './bridge';
import type { VideoPlaybackInfo } from './records';
import type { VideoStreamOptions } from './requests';

const THUMBNAIL_FOLDER = '/thumbs_256/';

let edition = 0;

/** The web view never loads an address twice. After this, pictures get new ones, in case their files have changed. */
export function renewPictureUrls() {
  edition++;
}

/** The address of a local file as it is now. It changes with the library, and what shows it then loads again. */
export function toCurrentUrl(path: string | null | undefined): string | null {
  return path ? assetUrl(path) + (edition > 0 ? `?${edition}` : '') : null;
}

/** The address under which the page can show a local file. Only a thumbnail's ever changes. */
export function toAssetUrl(path: string | null | undefined): string | null {
  if (!path) return null;
  return path.includes(THUMBNAIL_FOLDER) ? toCurrentUrl(path) : assetUrl(path);
}

/** The address of a video on the media server, which expects the values unencoded. */
export function buildVideoStreamUrl(
  info: Pick<VideoPlaybackInfo, 'server_port' | 'session_token' | 'asset_id'>,
  { mode, startSec = 0, deint = 'auto', aspect = 'auto' }: VideoStreamOptions,
): string {
  const query = `mode=${mode}&start=${startSec.toFixed(2)}&deint=${deint}&aspect=${aspect}`;
  return `http://127.0.0.1:${info.server_port}/stream/${info.session_token}/${info.asset_id}?${query}`;
}
