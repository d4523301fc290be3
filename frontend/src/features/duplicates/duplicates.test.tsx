import { screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, expect, it, vi } from 'vitest';
import type { Asset, DuplicateGroup } from '@/client/records';
import { en } from '@/i18n/dictionaries/en';
import { anAsset, aRoot, someAssets } from '@/testing/records';
import { renderApp } from '@/testing/renderApp';
import { spareCopies } from './groups';

const aGroup = (items: Asset[], organised_ids: number[] = []): DuplicateGroup => ({
  group_key: `${items[0]!.id}`,
  kind: 'exact',
  file_size: 9,
  items,
  organised_ids,
});

const click = async (text: string) => userEvent.click(await screen.findByRole('button', { name: text }));
const shownTiles = () => [...document.querySelectorAll<HTMLElement>('[role="dialog"] button[aria-checked][title]')];

// The list windows its rows by these heights.
beforeEach(() => {
  vi.spyOn(Element.prototype, 'clientHeight', 'get').mockReturnValue(800);
  vi.spyOn(HTMLElement.prototype, 'offsetHeight', 'get').mockReturnValue(200);
  return () => vi.restoreAllMocks();
});

async function open(groups: DuplicateGroup[], handlers = {}) {
  const find_duplicate_groups = ({ kind }: { kind: string }) =>
    kind === 'exact' ? groups : Promise.reject(new Error('unreadable'));
  const backend = await renderApp([], { find_duplicate_groups, ...handlers });
  await userEvent.click(screen.getByTitle(en['tools.duplicatesTitle']));
  await screen.findByText(/^Group 1/);
  return backend;
}

it('spares the protected, else the organised, else the largest, else the oldest copy', () => {
  const groups: [Asset[], number[]?][] = [
    [[anAsset(1), anAsset(2, { read_only: true, width: 1 }), anAsset(3)]],
    [[anAsset(4, { width: 1600 }), anAsset(5)]],
    [[anAsset(7), anAsset(6)]],
    [[anAsset(8, { read_only: true }), anAsset(9, { is_online: false })]],
    [[anAsset(10), anAsset(11)], [11]],
    [[anAsset(12, { width: 8000 }), anAsset(13)], [13]],
    [[anAsset(14, { read_only: true }), anAsset(15)], [15]],
  ];
  const spared = spareCopies(groups.map(([items, organised]) => aGroup(items, organised)));
  expect(spared.map((asset) => asset.id)).toEqual([1, 3, 4, 7, 10, 12, 15]);
});

it('takes a file on an unplugged drive for a copy, but not one that has vanished', async () => {
  const unreachable = (id: number, root_id: number) => anAsset(id, { root_id, is_online: false });
  const list_root_folders = () => [aRoot(1), aRoot(2, { is_online: false })];
  await open([aGroup([unreachable(1, 1), anAsset(2)]), aGroup([unreachable(3, 2), anAsset(4)])], { list_root_folders });
  expect(shownTiles().map((tile) => tile.title)).toEqual(['/photos/3.jpg', '/photos/4.jpg']);
});

it('drops deleted members, and a group that has one left', async () => {
  const delete_assets = () => ({ deleted_ids: [2, 4], failed: ['5.jpg: no'] });
  const backend = await open([aGroup(someAssets(2)), aGroup(someAssets(3, 3))], { delete_assets });
  await click(en['dup.autoSelect']);
  await click('Delete (3)');
  await click('Move to Trash');
  await screen.findByText('Delete (1)');
  expect(backend.callsOf('delete_assets')).toMatchObject([{ req: { asset_ids: [2, 4, 5] } }]);
  expect(shownTiles().map((tile) => tile.title)).toEqual(['/photos/3.jpg', '/photos/5.jpg']);
});

it('archives protected members too, and lets them go only once that has succeeded', async () => {
  const backend = await open([aGroup(someAssets(2, 1, { read_only: true }))]);
  await userEvent.click(shownTiles()[0]!);
  expect(screen.getByText<HTMLButtonElement>('Delete (1)').disabled).toBe(true);
  const archive = () => userEvent.click(screen.getAllByRole('button', { name: 'Archive' }).at(-1)!);
  await archive();
  await screen.findByText(/set_assets_archived/);
  expect(shownTiles()).toHaveLength(2);

  backend.handlers.set_assets_archived = () => 1;
  await archive();
  await screen.findByText(en['dup.noneExact']);
});

it('shows only the start of a huge group, and leaves nothing to act on after a change of tab', async () => {
  await open([aGroup(someAssets(5000))]);
  expect(shownTiles().length).toBeLessThan(50);
  await click(en['dup.autoSelect']);
  screen.getByText('Delete (4,999)');

  await userEvent.click(screen.getByText(en['dup.tabBurst']));
  await screen.findByText('unreadable');
  expect(screen.queryByText(en['dup.autoSelect'])).toBeNull();
  await userEvent.click(screen.getByText(en['dup.tabExact']));
  await waitFor(() => expect(shownTiles()).not.toHaveLength(0));
  screen.getByText(en['dup.hint']);
});
