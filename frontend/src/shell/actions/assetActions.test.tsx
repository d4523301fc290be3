import { act, renderHook, waitFor } from '@testing-library/react';
import { expect, it } from 'vitest';
import { someAssets } from '@/testing/records';
import { libraryBackend } from '@/testing/renderApp';
import { useOwnShell } from '../ShellContext';
import { DEFAULT_SETTINGS } from '../state/useSettings';

async function setUp() {
  const assets = someAssets(3);
  const backend = libraryBackend(assets, { toggle_asset_favorite: () => true, set_assets_archived: () => 1 });
  const { result } = renderHook(() => useOwnShell(DEFAULT_SETTINGS, () => {}));
  await waitFor(() => expect(result.current.grid.total).toBe(3));
  const remove = (deleted_ids: number[], failed: string[] = []) =>
    act(async () => result.current.actions.onDeleted({ deleted_ids, failed }));
  return { assets, backend, shell: () => result.current, remove };
}

it('patches every copy of an asset, and none when the command fails', async () => {
  const { assets, shell } = await setUp();
  act(() => {
    shell().lightbox.openOnList(assets, 0);
    shell().layers.open('compare', { items: assets });
  });
  await act(() => shell().actions.toggleFavorite(2));
  await act(() => shell().actions.setRating(2, 5));
  for (const list of [shell().grid.items, shell().lightbox.items, shell().layers.opened.compare!.items]) {
    expect(list.map((asset) => [asset.is_favorite, asset.rating]).join(' ')).toBe('false,0 true,0 false,0');
  }
  expect(shell().errorBanner).toContain('set_asset_rating');
});

it.each(['the grid', 'a list of its own'])('moves the lightbox on through deletions, on %s', async (list) => {
  const { assets, shell, remove } = await setUp();
  const shown = () => [shell().lightbox.items[shell().lightbox.index]?.id, shell().selection.selectedAssetId];
  act(() => (list === 'the grid' ? shell().lightbox.openOnGrid(assets[1]!) : shell().lightbox.openOnList(assets, 1)));
  await remove([2]);
  expect(shown()).toEqual([3, 3]);
  await remove([3]);
  expect(shown()).toEqual([1, 1]);
  await remove([1], ['a', 'b']);
  expect([shell().layers.anyOpen, shell().selection.selectedAssetId, shell().errorBanner]).toEqual([
    false,
    null,
    'a · b',
  ]);
});

it('keeps the lightbox on its asset when the list shifts', async () => {
  const { assets, shell } = await setUp();
  act(() => shell().lightbox.openOnGrid(assets[1]!));
  assets.unshift(...someAssets(2, 10));
  act(() => shell().grid.refresh());
  await waitFor(() => expect(shell().layers.opened.lightbox?.index).toBe(3));
});

it('takes archived assets out of the view and the selection', async () => {
  const { shell } = await setUp();
  act(() => {
    shell().selection.toggleCheckedBatch([1, 2], true);
    shell().selection.focusAsset(2);
  });
  await act(() => shell().actions.setArchived([2], true));
  expect(shell().grid).toMatchObject({ total: 2, items: [{ id: 1 }, { id: 3 }] });
  expect(shell().selection).toMatchObject({ checkedIds: new Set([1]), selectedAssetId: null });
});
