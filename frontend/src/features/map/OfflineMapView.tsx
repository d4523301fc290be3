import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type RefObject } from 'react';
import type { GpsCluster } from '@/client/records';
import { clamp } from '@/ui/clamp';
import { useCanvas, type Draw } from './canvas';
import { ClusterMarker } from './ClusterMarker';
import { ClusterPanel, type AssetCallbacks } from './ClusterPanel';
import { drawMap } from './drawMap';
import { MapOverlays } from './MapOverlays';
import { useChosenCluster, useClusters } from './useClusters';
import { useMapGestures } from './useMapGestures';
import {
  CENTRE_OF_EUROPE,
  isOnMap,
  panned,
  pixelOf,
  viewOf,
  visibleRange,
  zoomedAt,
  zoomedBy,
  type Size,
} from './viewport';
import { keptWorldGeometry, loadWorldGeometry } from './worldGeometry';

const EUROPE = viewOf(CENTRE_OF_EUROPE, 3.6);
const WORLD = viewOf({ lat: 20, lon: 10 }, 1.1);
const MAX_ZOOM = 200;
const MARKER_MARGIN = 50;

const closerTo = (cluster: GpsCluster, zoom: number) => viewOf(cluster, clamp(zoom * 2.2, 8, 120));

const isSameCluster = (one: GpsCluster, other: GpsCluster) =>
  one.cover_asset_id === other.cover_asset_id && one.count === other.count;

/**
 * A hidden map measures nothing, and keeps the size it had. It measures itself before its first frame, so that it
 * neither draws nor asks for clusters at a size that it does not have.
 */
function useMapSize(frame: RefObject<HTMLElement | null>): Size {
  const [size, setSize] = useState({ width: 960, height: 600 });
  useLayoutEffect(() => {
    const element = frame.current!;
    const measure = () => {
      const { clientWidth: width, clientHeight: height } = element;
      if (width > 0 && height > 0)
        setSize((old) => (old.width === width && old.height === height ? old : { width, height }));
    };
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, [frame]);
  return size;
}

/** The land and borders, once the atlas is decoded: until then the map shows the sea. */
function useWorldGeometry() {
  const [world, setWorld] = useState(keptWorldGeometry);
  useEffect(() => {
    if (!world) void loadWorldGeometry().then(setWorld);
  }, [world]);
  return world;
}

interface Props extends AssetCallbacks {
  theme?: string;
  /** The clusters are asked for again when this changes. */
  refreshKey?: unknown;
}

/** Where the library's photos were taken, on a world map that needs no network. */
export const OfflineMapView = memo(function OfflineMapView({ theme = 'light', refreshKey, ...callbacks }: Props) {
  const frame = useRef<HTMLDivElement>(null);
  const size = useMapSize(frame);
  const [view, setView] = useState(EUROPE);
  const port = useMemo(() => ({ ...view, ...size }), [view, size]);
  const range = visibleRange(port);
  const { clusters, loading } = useClusters(range, refreshKey);
  const { chosen, choose, forget } = useChosenCluster(range.gridDeg, callbacks.onSelectAsset);

  const world = useWorldGeometry();
  const draw: Draw = useCallback((context) => drawMap(context, port, theme === 'dark', world), [port, theme, world]);
  const canvas = useCanvas(size, draw);
  const gestures = useMapGestures(frame, size, {
    onPan: (travel) => setView((old) => panned({ ...old, ...size }, travel)),
    onZoom: (factor, pixel) => setView((old) => zoomedAt({ ...old, ...size }, pixel, factor, MAX_ZOOM)),
  });

  return (
    <>
      <div ref={frame} {...gestures} className="relative min-h-0 flex-1 overflow-clip select-none">
        <canvas ref={canvas} className="absolute size-full cursor-grab active:cursor-grabbing" />
        {clusters.map((cluster) => {
          const at = pixelOf(port, cluster);
          return (
            isOnMap(size, at, MARKER_MARGIN) && (
              <ClusterMarker
                key={cluster.cover_asset_id}
                cluster={cluster}
                at={at}
                chosen={chosen !== null && isSameCluster(cluster, chosen.cluster)}
                onChoose={() => void choose(cluster)}
              />
            )
          );
        })}
        <MapOverlays
          clusters={clusters}
          loading={loading}
          onZoom={(factor) => setView(zoomedBy(view, factor, MAX_ZOOM))}
          onShowEurope={() => setView(EUROPE)}
          onShowWorld={() => setView(WORLD)}
        />
      </div>
      {chosen && (
        <ClusterPanel
          {...chosen}
          {...callbacks}
          onZoomCloser={() => setView(closerTo(chosen.cluster, view.zoom))}
          onClose={forget}
        />
      )}
    </>
  );
});
