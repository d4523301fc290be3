import { useMemo, useRef, useState } from 'react';
import type { Asset } from '@/client/records';
import { useStableCallbacks } from '@/ui/useStableCallback';
import type { AssetWindowState } from './assetWindow';
import { idsOf } from './ordering';

const NONE: ReadonlySet<number> = new Set();

type LoadedWindow = Pick<AssetWindowState, 'items' | 'windowOffset' | 'restartSeq'>;

/** The ids from one item to another, both included; null unless both are loaded. */
function idsBetween(items: Asset[], oneId: number | null, otherId: number): number[] | null {
  const ends = [oneId, otherId].map((id) => items.findIndex((item) => item.id === id));
  return ends.includes(-1) ? null : idsOf(items.slice(Math.min(...ends), Math.max(...ends) + 1));
}

/**
 * The checked assets that have been loaded since the window last started anew, each with its place in the list. The
 * grid lets go of items far from the viewport, and the actions must still reach those that are checked. Within the
 * loaded stretch only what is loaded counts, so an asset that a reload no longer brings is gone; a new start (a new
 * query, a jump) leaves among them only what it loads.
 */
class CheckedAssets {
  private known = new Map<number, { asset: Asset; position: number }>();
  private startedAt: number | undefined;

  /** In list order, loaded or not. */
  update({ items, windowOffset, restartSeq }: LoadedWindow, checkedIds: ReadonlySet<number>): Asset[] {
    if (restartSeq !== this.startedAt) this.known.clear();
    this.startedAt = restartSeq;
    const end = windowOffset + items.length;
    for (const [id, { position }] of this.known) {
      if (!checkedIds.has(id) || (position >= windowOffset && position < end)) this.known.delete(id);
    }
    items.forEach((asset, index) => {
      if (checkedIds.has(asset.id)) this.known.set(asset.id, { asset, position: windowOffset + index });
    });
    return [...this.known.values()].sort((one, other) => one.position - other.position).map(({ asset }) => asset);
  }
}

/** One focused asset, and the checked ones that actions apply to. Going to another place unchecks everything. */
export function useSelection(loaded: LoadedWindow, placeKey: string) {
  const { items } = loaded;
  const [selectedAssetId, setSelectedAssetId] = useState<number | null>(null);
  const [checkedIds, setCheckedIds] = useState(NONE);
  const [checkedAt, setCheckedAt] = useState(placeKey);
  const rangeAnchor = useRef<number | null>(null);
  const [checkedAssetsOf] = useState(() => new CheckedAssets());

  if (checkedAt !== placeKey) {
    setCheckedAt(placeKey);
    setCheckedIds(NONE);
  }

  function toggleCheckedBatch(ids: Iterable<number>, checked: boolean) {
    setCheckedIds((old) => {
      const next = new Set(old);
      for (const id of ids) next[checked ? 'add' : 'delete'](id);
      return next;
    });
  }

  const actions = useStableCallbacks({
    focusAsset: (id: number | null) => setSelectedAssetId(id),
    /** A click on a tile: focuses the asset and starts the next Shift range there. */
    selectAsset({ id }: Asset) {
      setSelectedAssetId(id);
      rangeAnchor.current = id;
    },
    toggleChecked(id: number, options?: { shiftKey: boolean }) {
      const range = options?.shiftKey ? idsBetween(items, rangeAnchor.current ?? selectedAssetId, id) : null;
      toggleCheckedBatch(range ?? [id], range !== null || !checkedIds.has(id));
      rangeAnchor.current = id;
    },
    toggleCheckedBatch,
    checkAllLoaded: () => setCheckedIds(new Set(idsOf(items))),
    clearChecked: () => setCheckedIds(NONE),
    /** Unchecks and unfocuses assets that have left the view. */
    forget(ids: ReadonlySet<number>) {
      toggleCheckedBatch(ids, false);
      setSelectedAssetId((id) => (id !== null && ids.has(id) ? null : id));
    },
  });

  const { windowOffset, restartSeq } = loaded;
  const checkedAssets = useMemo(
    () => checkedAssetsOf.update({ items, windowOffset, restartSeq }, checkedIds),
    [checkedAssetsOf, items, windowOffset, restartSeq, checkedIds],
  );
  const checkedVideos = useMemo(() => checkedAssets.filter((item) => item.media_type === 'video'), [checkedAssets]);
  return { selectedAssetId, checkedIds, checkedAssets, checkedVideos, ...actions };
}

export type Selection = ReturnType<typeof useSelection>;
