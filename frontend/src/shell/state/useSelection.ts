import { useMemo, useRef, useState } from 'react';
import type { Asset } from '@/client/records';
import { useStableCallbacks } from '@/ui/useStableCallback';
import { idsOf } from './ordering';

const NONE: ReadonlySet<number> = new Set();

/** The ids from one item to another, both included; null unless both are loaded. */
function idsBetween(items: Asset[], oneId: number | null, otherId: number): number[] | null {
  const ends = [oneId, otherId].map((id) => items.findIndex((item) => item.id === id));
  return ends.includes(-1) ? null : idsOf(items.slice(Math.min(...ends), Math.max(...ends) + 1));
}

/** One focused asset, and the checked ones that actions apply to. Going to another place unchecks everything. */
export function useSelection(items: Asset[], placeKey: string) {
  const [selectedAssetId, setSelectedAssetId] = useState<number | null>(null);
  const [checkedIds, setCheckedIds] = useState(NONE);
  const [checkedAt, setCheckedAt] = useState(placeKey);
  const rangeAnchor = useRef<number | null>(null);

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

  /** Only the loaded ones, in list order; `checkedIds` may hold more. */
  const checkedAssets = useMemo(() => items.filter((item) => checkedIds.has(item.id)), [items, checkedIds]);
  const checkedVideos = useMemo(() => checkedAssets.filter((item) => item.media_type === 'video'), [checkedAssets]);
  return { selectedAssetId, checkedIds, checkedAssets, checkedVideos, ...actions };
}

export type Selection = ReturnType<typeof useSelection>;
