import { describe, expect, it, vi } from 'vitest';
import type { AssetPage } from '@/client/records';
import type { AssetQuery } from '@/client/requests';
import { deferred, until } from '@/testing/deferred';
import { noonOf, someAssets } from '@/testing/records';
import { libraryBackend } from '@/testing/renderApp';
import { layOut, metricsFor, windowRows, type GridRow } from '../grid/gridLayout';
import { anchoredScrollTop } from '../grid/gridPosition';
import { AssetWindow, INITIAL_WINDOW, MAX_LOADED, type AssetWindowState } from './assetWindow';

const queryFor = (search: string) => ({ filter: { search }, semanticText: null, hasBuckets: false });

/** A window on a library whose ids are the offsets. */
async function setUp(count: number) {
  const assets = someAssets(count, 0);
  const backend = libraryBackend(assets);
  const answer = backend.handlers.query_assets!;
  const reportError = vi.fn();
  let state = INITIAL_WINDOW;
  const assetWindow = new AssetWindow((next) => (state = next), reportError);

  /** The first id, the last id and the offset of the window, once it is loaded. */
  async function stretch() {
    await until(() => !state.isLoading);
    return [state.items[0]?.id, state.items.at(-1)?.id, state.windowOffset];
  }

  /** Lets the next query wait until `resolve` or `reject` is called. */
  function holdNextQuery() {
    const gate = deferred<void>();
    backend.handlers.query_assets = (args) => {
      backend.handlers.query_assets = answer;
      const page = answer(args);
      return gate.promise.then(() => page);
    };
    return gate;
  }

  assetWindow.show(queryFor(''));
  await stretch();
  const offsetsAsked = () =>
    backend.callsOf('query_assets').map((args) => (args as { query: AssetQuery }).query.offset);
  return { assetWindow, assets, backend, reportError, stretch, holdNextQuery, offsetsAsked, state: () => state };
}

it('pages both ways from a jump, and takes the last page for a jump beyond the end', async () => {
  const { assetWindow, stretch } = await setUp(700);
  assetWindow.loadAssets(100);
  expect(await stretch()).toEqual([100, 339, 100]);
  assetWindow.loadPrevious();
  expect(await stretch()).toEqual([0, 339, 0]);
  assetWindow.loadMore();
  expect(await stretch()).toEqual([0, 579, 0]);
  assetWindow.loadAssets(900);
  expect(await stretch()).toEqual([460, 699, 460]);
});

it.each([
  ['is right', 300],
  ['counts hidden members of stacks', 600],
  ['lies beyond the end', 1500],
  ['is too small', 298],
])('jumps to the first asset of a month whose offset %s', async (_, offset) => {
  const { assetWindow, assets, stretch } = await setUp(900);
  const days = [noonOf(2024, 1), noonOf(2023, 12), noonOf(2023, 11)];
  for (const asset of assets) asset.taken_at_epoch = days[Math.floor(asset.id / 300)]!;
  assetWindow.jumpTo({ year: 2023, month: 12, count: 300, offset });
  expect(await stretch()).toEqual([300, 539, 300]);
});

it('goes on where it was after a failed jump', async () => {
  const { assetWindow, stretch, holdNextQuery, reportError, state } = await setUp(900);
  const jump = holdNextQuery();
  assetWindow.loadAssets(500);
  jump.reject('Kaputt');
  await stretch();
  expect(reportError).toHaveBeenCalledWith('Kaputt');
  assetWindow.loadMore();
  expect(await stretch()).toEqual([0, 479, 0]);
  expect(state().items).toHaveLength(480);
});

it.each(['resolve', 'reject'] as const)('ignores a superseded load that ends with %s', async (ending) => {
  const { assetWindow, stretch, holdNextQuery, reportError } = await setUp(900);
  const jump = holdNextQuery();
  assetWindow.loadAssets(500);
  assetWindow.show(queryFor('rome'));
  await stretch();
  jump[ending]('Kaputt' as never);
  assetWindow.loadMore();
  expect(await stretch()).toEqual([0, 479, 0]);
  expect(reportError).not.toHaveBeenCalled();
});

it.each([
  ['another view empties the window at once', { filter: { search: '', album_id: 7 } }, []],
  ['the same view, searched, keeps its tiles until the answer', { filter: { search: 'rome' } }, [500, 739, 500]],
])('%s', async (_, next, meanwhile) => {
  const { assetWindow, stretch, holdNextQuery, state } = await setUp(900);
  assetWindow.loadAssets(500);
  await stretch();
  const answer = holdNextQuery();
  assetWindow.show({ semanticText: null, hasBuckets: false, ...next });
  const { items, windowOffset, totalFollows } = state();
  expect(items.length ? [items[0]!.id, items.at(-1)!.id, windowOffset] : []).toEqual(meanwhile);
  // Nor does the header show the old count.
  expect(totalFollows).toBe(meanwhile.length === 0);
  answer.resolve();
  expect(await stretch()).toEqual([0, 239, 0]);
});

it('lets go of the far end as it pages either way, and goes on from where it stands', async () => {
  const { assetWindow, stretch, state } = await setUp(5000);
  for (let page = 1; page < 14; page++) {
    assetWindow.loadMore();
    await stretch();
  }
  expect(await stretch()).toEqual([960, 3359, 960]);
  assetWindow.loadPrevious();
  expect(await stretch()).toEqual([720, 3119, 720]);
  assetWindow.refresh();
  expect(await stretch()).toEqual([720, 3119, 720]);
  expect(state().items).toHaveLength(MAX_LOADED);
});

describe('letting go of the top', () => {
  /** Where each tile stands on the screen: its column and its distance from the top of the viewport. */
  function placesOf(window: AssetWindowState, scrollTop: number) {
    const layout = layOut(windowRows(window, 7), metricsFor(1600, 'comfortable'));
    const places = new Map<number, [number, number]>();
    layout.rows.forEach((row: GridRow, index) => {
      if (row.kind !== 'tiles') return;
      row.items.forEach(({ id }, at) => places.set(id, [row.firstColumn + at, layout.tops[index]! - scrollTop]));
    });
    return { layout, places };
  }

  it.each([
    ['an album', 'album', []],
    [
      'a month whose bucket counts hidden stack members',
      'timeline',
      [{ year: 2024, month: 4, count: 4899, offset: 104 }],
    ],
    ['a month without a bucket', 'tag', []],
  ])('moves no tile on the screen in %s', async (_, view, buckets) => {
    const { assetWindow, assets, backend, stretch, state } = await setUp(0);
    assets.push(...someAssets(101, 0, { taken_at_epoch: noonOf(2024, 5) }));
    assets.push(...someAssets(4899, 101, { taken_at_epoch: noonOf(2024, 4) }));
    backend.handlers.get_timeline_buckets = () => buckets;
    const filter = { album_id: view === 'album' ? 1 : null };
    assetWindow.show({ filter, semanticText: null, hasBuckets: view === 'timeline' });
    for (let page = 1; page < 10; page++) {
      await stretch();
      assetWindow.loadMore();
    }
    await stretch();
    const before = state();
    expect([before.items.length, before.buckets, before.groupByDate]).toEqual([MAX_LOADED, buckets, view !== 'album']);

    assetWindow.loadMore();
    await stretch();
    const after = state();
    expect(after.windowOffset).toBe(240);
    const scrollTop = placesOf(before, 0).layout.tops.at(-1)! - 2000;
    const anchored = anchoredScrollTop(placesOf(before, 0).layout, placesOf(after, 0).layout, scrollTop);
    const [old, next] = [placesOf(before, scrollTop).places, placesOf(after, anchored).places];
    for (const id of [2000, 2001, 2002, 2399]) expect(next.get(id)).toEqual(old.get(id));
  });
});

it('refreshes a window of more than a thousand items whole', async () => {
  const { assetWindow, assets, stretch, state } = await setUp(2000);
  for (let page = 1; page < 5; page++) {
    assetWindow.loadMore();
    await stretch();
  }
  assets.shift();
  assetWindow.refresh();
  await until(() => state().total === 1999);
  expect(await stretch()).toEqual([1, 1200, 0]);
});

it('shows a slow refresh, and follows a burst of them with one more', async () => {
  const { assetWindow, assets, holdNextQuery, offsetsAsked, state } = await setUp(10);
  assets.pop();
  const slow = holdNextQuery();
  for (let event = 0; event < 5; event++) assetWindow.refresh();
  assets.pop();
  const following = holdNextQuery();
  slow.resolve();
  await until(() => state().total === 9);
  following.resolve();
  await until(() => state().total === 8);
  expect(offsetsAsked()).toHaveLength(3);
});

it('lets a refresh wait for a running jump', async () => {
  const { assetWindow, holdNextQuery, offsetsAsked } = await setUp(900);
  const jump = holdNextQuery();
  assetWindow.loadAssets(500);
  assetWindow.refresh();
  jump.resolve();
  await until(() => offsetsAsked().length === 3);
  expect(offsetsAsked()).toEqual([0, 500, 500]);
});

it('shows a first page before its total, and takes the total of the query on show only', async () => {
  const backend = libraryBackend(someAssets(900, 0));
  const plain = backend.handlers.query_assets!;
  const counts: Array<ReturnType<typeof deferred<void>>> = [];
  backend.handlers.query_assets = (args) => {
    const { query, totalLater } = args as { query: AssetQuery; totalLater?: boolean };
    const page = plain(args) as AssetPage;
    if (query.limit > 0) return totalLater ? { ...page, total: -1 } : page;
    const count = deferred<void>();
    counts.push(count);
    return count.promise.then(() => ({ ...page, total: query.search!.length }));
  };
  const published: AssetWindowState[] = [];
  const assetWindow = new AssetWindow((state) => published.push(state), vi.fn());
  const state = () => published.at(-1)!;

  assetWindow.show(queryFor('img'));
  await until(() => counts.length === 1);
  expect([state().items.length, state().total, state().totalFollows]).toEqual([240, 240, true]);
  assetWindow.show(queryFor('jpeg'));
  await until(() => counts.length === 2);
  for (const count of counts) count.resolve();
  await until(() => !state().totalFollows);
  expect([state().total, state().items.length]).toEqual([4, 240]);
  expect(published.map(({ total }) => total)).not.toContain(3);
});

it('keeps the total of a broad search shown when it loads the same stretch again', async () => {
  const backend = libraryBackend(someAssets(900, 0));
  const plain = backend.handlers.query_assets!;
  backend.handlers.query_assets = (args) => {
    const { query, totalLater } = args as { query: AssetQuery; totalLater?: boolean };
    const page = plain(args) as AssetPage;
    return query.limit > 0 && totalLater ? { ...page, total: -1 } : page;
  };
  const published: AssetWindowState[] = [];
  const assetWindow = new AssetWindow((state) => published.push(state), vi.fn());
  const state = () => published.at(-1)!;
  assetWindow.show(queryFor('img'));
  await until(() => published.length > 0 && !state().totalFollows && !state().isLoading);
  expect(state().total).toBe(900);
  const before = published.length;
  assetWindow.refresh();
  await until(() => published.length > before && !state().isLoading && !state().totalFollows);
  const seen = published.slice(before).map(({ total, totalFollows }) => [total, totalFollows]);
  expect(seen).toEqual([[900, false]]);
});
