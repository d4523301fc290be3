import { render, screen } from '@testing-library/react';
import type { AppSettings, Asset } from '@/client/records';
import type { AssetQuery } from '@/client/requests';
import { AppRoot } from '@/shell/AppRoot';
import { IDLE_SCAN_PROGRESS } from '@/shell/state/progressStore';
import { DEFAULT_SETTINGS } from '@/shell/state/useSettings';
import { fakeBackend } from './fakeBackend';
import { aRoot, someStats } from './records';

type Handlers = Parameters<typeof fakeBackend>[0];

/** A back end with one root that holds `assets`. `handlers` add commands or replace its answers. */
export function libraryBackend(assets: Asset[], handlers: Handlers = {}) {
  let stored = DEFAULT_SETTINGS;
  return fakeBackend({
    get_settings: () => stored,
    update_settings: ({ settings }: { settings: AppSettings }) => (stored = settings),
    list_root_folders: () => [aRoot(1, { asset_count: assets.length })],
    get_library_stats: () => someStats({ total_assets: assets.length, total_images: assets.length }),
    get_scan_progress: () => IDLE_SCAN_PROGRESS,
    get_convert_jobs: () => [],
    list_albums: () => [],
    list_tags: () => [],
    list_archive_folders: () => [],
    get_timeline_buckets: () => [],
    query_assets: ({ query: { offset, limit } }: { query: AssetQuery }) => ({
      items: assets.slice(offset, offset + Math.min(limit, 1000)),
      total: assets.length,
      offset,
    }),
    ...handlers,
  });
}

/** Renders the whole page on a `libraryBackend` and waits until it shows the library. */
export async function renderApp(assets: Asset[] = [], handlers: Handlers = {}) {
  const backend = libraryBackend(assets, handlers);
  render(<AppRoot />);
  await screen.findByText('1/1 Online');
  if (assets[0]) await screen.findByAltText(assets[0].file_name);
  return backend;
}

/** The grid's tile of an asset. */
export function tileOf(assetId: number): HTMLElement {
  const tile = document.querySelector<HTMLElement>(`[data-asset-id="${assetId}"]`);
  if (!tile) throw new Error(`No tile of asset ${assetId}`);
  return tile;
}
