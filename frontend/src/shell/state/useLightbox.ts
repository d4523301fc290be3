import { useLayoutEffect } from 'react';
import type { Asset } from '@/client/records';
import { useStableCallbacks } from '@/ui/useStableCallback';
import type { Grid } from './useAssetWindow';
import type { LayerState } from './useLayers';
import type { Selection } from './useSelection';

/** Which list the lightbox shows, and where in it. The asset on show is always the focused one. */
export function useLightbox(layers: LayerState, grid: Grid, selection: Selection) {
  const layer = layers.opened.lightbox;
  const items = layer?.list ?? grid.items;

  function show(list: Asset[] | null, index: number, initialVideoStartSec: number) {
    layers.open('lightbox', { list, index, initialVideoStartSec });
    const asset = (list ?? grid.items)[index];
    if (asset) selection.focusAsset(asset.id);
  }

  const matchedTime = (asset: Asset | undefined) => (asset && grid.matchedTimestamps.get(asset.id)) ?? 0;
  const positionOf = (id: number | null) => grid.items.findIndex((item) => item.id === id);

  // A prepend or a reload shifts the grid's list under the lightbox, which stays on its asset.
  const focused = layer && !layer.list ? positionOf(selection.selectedAssetId) : -1;
  const index = focused >= 0 ? focused : Math.min(layer?.index ?? 0, items.length - 1);
  const { update, close } = layers;
  useLayoutEffect(() => {
    if (!layer || layer.index === index) return;
    if (index < 0) close('lightbox');
    else update('lightbox', (old) => ({ ...old, index }));
  }, [layer, index, update, close]);

  const actions = useStableCallbacks({
    openOnGrid: (asset: Asset) => show(null, Math.max(0, positionOf(asset.id)), matchedTime(asset)),
    openOnList: (list: Asset[], at: number) => show(list, at, 0),
    changeIndex: (to: number) => show(layer?.list ?? null, to, matchedTime(items[to])),
    /** Moves on to the asset that takes the place of a deleted one, and closes when none is left. */
    removeItems(ids: ReadonlySet<number>) {
      if (!layer) return;
      const left = items.filter((item) => !ids.has(item.id));
      const next = Math.min(index, left.length - 1);
      if (next < 0) layers.close('lightbox');
      else layers.open('lightbox', { ...layer, list: layer.list && left, index: next });
      selection.focusAsset(left[next]?.id ?? null);
    },
  });
  return { items, index, ...actions };
}
