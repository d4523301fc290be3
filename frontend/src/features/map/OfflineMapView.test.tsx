import { act, fireEvent, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import type { Asset, GpsCluster } from '@/client/records';
import { deferred } from '@/testing/deferred';
import { fakeBackend } from '@/testing/fakeBackend';
import { someAssets } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { OfflineMapView } from './OfflineMapView';

function aCluster(count: number, lat: number, lon: number): GpsCluster {
  const box = { min_lat: lat, max_lat: lat, min_lon: lon, max_lon: lon };
  return { lat, lon, ...box, count, cover_asset_id: count, cover_thumb_path: null };
}

const settle = () => act(() => vi.advanceTimersByTimeAsync(100));

async function click(title: string | RegExp) {
  fireEvent.click(screen.getByTitle(title));
  await settle();
}

async function renderMap() {
  const callbacks = { onSelectAsset: vi.fn(), onOpenLightbox: vi.fn(), onStartLocationSlideshow: vi.fn() };
  renderWithI18n(<OfflineMapView {...callbacks} />);
  await settle();
  return callbacks;
}

beforeEach(() => void vi.useFakeTimers());
afterEach(() => void vi.useRealTimers());

test('while one request is in flight only the newest waits, and the old answer is dropped', async () => {
  const slow = deferred<GpsCluster[]>();
  const backend = fakeBackend({ query_gps_clusters: () => slow.promise });
  await renderMap();
  await click('+');
  await click('+');
  expect(backend.callsOf('query_gps_clusters')).toHaveLength(1);

  backend.handlers.query_gps_clusters = () => Promise.reject(new Error('busy'));
  slow.resolve([aCluster(7, 48, 11)]);
  await settle();

  expect(backend.callsOf('query_gps_clusters')).toMatchObject([{}, { gridDeg: expect.closeTo(30 / 3.6 / 1.6 ** 2) }]);
  screen.getByText('0 items (0)');
  screen.getByText(/No GPS photos in this region/);
});

test('the strip lists the assets of the cluster that was chosen last', async () => {
  const slow = deferred<Asset[]>();
  const assets = someAssets(2);
  fakeBackend({
    query_gps_clusters: () => [aCluster(1500, 48.86, 2.35), aCluster(2, 52.52, 13.4), aCluster(3, -30, 140)],
    query_gps_assets_in_box: ({ minLat }: { minLat: number }) => (minLat > 50 ? assets : slow.promise),
  });
  const callbacks = await renderMap();
  expect(screen.getByTitle('1500 (48.860°, 2.350°)').textContent).toBe('999+');
  expect(screen.queryByTitle(/^3 /)).toBeNull();

  await click(/^1500 /);
  await click(/^2 /);
  slow.resolve(someAssets(1, 9));
  await settle();

  screen.getByText('Berlin, Germany');
  expect(callbacks.onSelectAsset.mock.calls).toEqual([[assets[0]]]);
  fireEvent.doubleClick(screen.getByTitle(/^2.jpg/));
  expect(callbacks.onOpenLightbox).toHaveBeenCalledWith(assets, 1);
});
