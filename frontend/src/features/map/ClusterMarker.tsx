import { MapPin } from 'lucide-react';
import type { GpsCluster } from '@/client/records';
import { toAssetUrl } from '@/client/urls';
import { cx } from '@/ui/cx';
import { FOCUS_RING } from '@/ui/styles';
import { degreesText } from './mercator';
import type { Point } from './viewport';

const MAX_BADGE_COUNT = 999;

function diameterFor(count: number): number {
  if (count >= 100) return 54;
  return count >= 10 ? 48 : 42;
}

interface Props {
  cluster: GpsCluster;
  at: Point;
  chosen: boolean;
  onChoose: () => void;
}

/**
 * A marker has no shadow, nor has its badge: the web view paints each shadow anew on every frame in which the map moves,
 * and a hundred of them took longer than the frame.
 */
export function ClusterMarker({ cluster, at, chosen, onChoose }: Props) {
  const diameter = diameterFor(cluster.count);
  const cover = toAssetUrl(cluster.cover_thumb_path);
  return (
    <button
      type="button"
      title={`${cluster.count} (${degreesText(cluster, 3)})`}
      aria-pressed={chosen}
      onClick={onChoose}
      style={{ left: at.x, top: at.y, width: diameter, height: diameter }}
      className={cx(
        'absolute flex -translate-1/2 cursor-pointer items-center justify-center rounded-full border-[2.5px] bg-indigo-600 text-white transition-[scale] hover:z-20 hover:scale-110',
        FOCUS_RING,
        chosen ? 'z-10 border-amber-400 ring-4 ring-amber-400/35' : 'border-white dark:border-stone-200',
      )}
    >
      {cover ? (
        <img src={cover} alt="" decoding="async" draggable={false} className="size-full rounded-full object-cover" />
      ) : (
        <MapPin size={18} />
      )}
      <span className="absolute -top-2 -right-2 min-w-5.5 rounded-full border border-white bg-indigo-600 px-1.5 text-[10px] leading-[17px] font-semibold tabular-nums">
        {cluster.count > MAX_BADGE_COUNT ? `${MAX_BADGE_COUNT}+` : cluster.count}
      </span>
    </button>
  );
}
