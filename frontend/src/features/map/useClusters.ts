import { useEffect, useRef, useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { Asset, GpsCluster } from '@/client/records';
import type { VisibleRange } from './viewport';

const SETTLE_MS = 80;
const MAX_LISTED_ASSETS = 200;

/** The clusters in `range`, asked for once it has settled. One request is in flight, and only the newest waits. */
export function useClusters({ minLat, maxLat, minLon, maxLon, gridDeg }: VisibleRange, refreshKey: unknown) {
  const [clusters, setClusters] = useState<GpsCluster[]>([]);
  const [loading, setLoading] = useState(true);
  const lastInLine = useRef(Promise.resolve());

  useEffect(() => {
    let current = true;

    async function ask() {
      if (!current) return;
      const answer = await commandClient.queryGpsClusters(minLat, maxLat, minLon, maxLon, gridDeg).catch(() => null);
      if (!current) return;
      if (answer) setClusters(answer);
      setLoading(false);
    }

    const timer = setTimeout(() => {
      setLoading(true);
      lastInLine.current = lastInLine.current.then(ask);
    }, SETTLE_MS);
    return () => {
      current = false;
      clearTimeout(timer);
    };
  }, [minLat, maxLat, minLon, maxLon, gridDeg, refreshKey]);

  return { clusters, loading };
}

export interface ChosenCluster {
  cluster: GpsCluster;
  /** Null while they load. */
  assets: Asset[] | null;
}

/** The cluster whose assets are listed below the map. Choosing one selects its newest asset. */
export function useChosenCluster(gridDeg: number, onSelectAsset: (asset: Asset) => void) {
  const [chosen, setChosen] = useState<ChosenCluster | null>(null);
  const requests = useRef(0);

  async function choose(cluster: GpsCluster) {
    const request = ++requests.current;
    setChosen({ cluster, assets: null });
    const { min_lat, max_lat, min_lon, max_lon } = cluster;
    const pad = Math.max(0.002, gridDeg * 0.15);
    const assets = await commandClient
      .queryGpsAssetsInBox(min_lat - pad, max_lat + pad, min_lon - pad, max_lon + pad, MAX_LISTED_ASSETS)
      .catch(() => []);
    if (request !== requests.current) return;
    setChosen({ cluster, assets });
    if (assets[0]) onSelectAsset(assets[0]);
  }

  function forget() {
    requests.current++;
    setChosen(null);
  }

  return { chosen, choose, forget };
}
