import { expect, it, vi } from 'vitest';
import type { AssetQuery } from '@/client/requests';
import { deferred, until } from '@/testing/deferred';
import { noonOf, someAssets } from '@/testing/records';
import { libraryBackend } from '@/testing/renderApp';
import { AssetWindow, INITIAL_WINDOW } from './assetWindow';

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
  return { assetWindow, assets, reportError, stretch, holdNextQuery, offsetsAsked, state: () => state };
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
