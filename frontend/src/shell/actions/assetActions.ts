import { commandClient } from '@/client/commandClient';
import type { Asset, DeleteAssetsResult } from '@/client/records';
import { translateFailures } from '@/i18n/backendMessages';
import type { ShellState } from '../state/useShellState';

/** Applies `change` to every copy of every asset that the main screen holds. */
export function updateAssets({ grid, layers, details }: ShellState, change: (asset: Asset) => Asset) {
  grid.updateItems((items) => items.map(change));
  layers.update('lightbox', (layer) => ({ ...layer, list: layer.list && layer.list.map(change) }));
  layers.update('compare', (layer) => ({ ...layer, items: layer.items.map(change) }));
  layers.update('slideshow', (layer) => ({ ...layer, items: layer.items.map(change) }));
  details.updateDetailItem(change);
}

/** Changes to single assets. Nothing on the screen changes before the command has succeeded. */
export function assetActions(shell: ShellState) {
  const { grid, layers, lightbox, selection, library, reportError } = shell;

  // These commands announce nothing, so no list would be reloaded.
  function patchAsset(id: number, patch: Partial<Asset>) {
    updateAssets(shell, (asset) => (asset.id === id ? { ...asset, ...patch } : asset));
  }

  function removeDeleted(deletedIds: number[]) {
    const ids = new Set(deletedIds);
    const remaining = (items: Asset[]) => items.filter((item) => !ids.has(item.id));
    grid.removeItems(ids);
    selection.forget(ids);
    lightbox.removeItems(ids);
    layers.update('compare', (layer) => ({ ...layer, items: remaining(layer.items) }));
    layers.update('slideshow', (layer) => ({ ...layer, items: remaining(layer.items) }));
    layers.update('duplicates', () => ({ deletedIds }));
    void library.reloadLibrary();
  }

  return {
    patchAsset,
    setRating: (id: number, rating: number) =>
      commandClient.setAssetRating(id, rating).then(() => patchAsset(id, { rating }), reportError),
    toggleFavorite: (id: number) =>
      commandClient.toggleAssetFavorite(id).then((is_favorite) => patchAsset(id, { is_favorite }), reportError),
    setColorLabel: (id: number, color_label: string | null) =>
      commandClient.setAssetColorLabel(id, color_label).then(() => patchAsset(id, { color_label }), reportError),
    setPickFlag: (id: number, pick_flag: string | null) =>
      commandClient.setAssetPickFlag(id, pick_flag).then(() => patchAsset(id, { pick_flag }), reportError),

    /** Either direction takes the assets out of the view that they were seen in. Answers whether it succeeded. */
    async setArchived(assetIds: number[], archived: boolean) {
      if (assetIds.length === 0) return true;
      try {
        await commandClient.setAssetsArchived(assetIds, archived);
      } catch (failure) {
        reportError(failure);
        return false;
      }
      const ids = new Set(assetIds);
      grid.removeItems(ids);
      selection.forget(ids);
      await library.reloadLibrary();
      return true;
    },

    onDeleted({ deleted_ids, failed }: DeleteAssetsResult) {
      if (deleted_ids.length > 0) removeDeleted(deleted_ids);
      if (failed.length > 0) reportError(translateFailures(failed));
    },
  };
}
