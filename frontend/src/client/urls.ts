import { assetUrl } from './bridge';
import type { VideoPlaybackInfo } from './records';
import type { VideoStreamOptions } from './requests';

/** The address under which the page can show a local file. */
export function toAssetUrl(path: string | null | undefined): string | null {
  return path ? assetUrl(path) : null;
}

/** The address of a video on the media server, which expects the values unencoded. */
export function buildVideoStreamUrl(
  info: Pick<VideoPlaybackInfo, 'server_port' | 'session_token' | 'asset_id'>,
  { mode, startSec = 0, deint = 'auto', aspect = 'auto' }: VideoStreamOptions,
): string {
  const query = `mode=${mode}&start=${startSec.toFixed(2)}&deint=${deint}&aspect=${aspect}`;
  return `http://127.0.0.1:${info.server_port}/stream/${info.session_token}/${info.asset_id}?${query}`;
}
