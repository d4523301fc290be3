import { useEffect, useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { Asset, AssetDetail } from '@/client/records';
import { useStableCallbacks } from '@/ui/useStableCallback';
import type { PendingReloads } from './pendingReloads';

/** The details of the focused asset, loaded only while the details panel is open. */
export function useAssetDetail(assetId: number | null, panelOpen: boolean, reloads: PendingReloads) {
  const [detail, setDetail] = useState<AssetDetail | null>(null);
  const [detailRefreshKey, setDetailRefreshKey] = useState(0);

  if (assetId === null && detail) setDetail(null);

  useEffect(() => {
    if (assetId === null || !panelOpen) return;
    reloads.begin('detail');
    let current = true;
    void commandClient
      .getAssetDetail(assetId)
      .catch(() => null)
      .then((answer) => current && setDetail(answer));
    return () => {
      current = false;
    };
  }, [assetId, panelOpen, detailRefreshKey, reloads]);

  const actions = useStableCallbacks({
    refreshDetail: () => setDetailRefreshKey((key) => key + 1),
    updateDetailItem: (change: (item: Asset) => Asset) => setDetail((old) => old && { ...old, item: change(old.item) }),
  });
  return { detail, ...actions };
}

export type Details = ReturnType<typeof useAssetDetail>;
