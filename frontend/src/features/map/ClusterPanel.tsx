import { Film, MapPin, Play, X, ZoomIn } from 'lucide-react';
import { memo } from 'react';
import type { Asset } from '@/client/records';
import { toAssetUrl } from '@/client/urls';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { Pill } from '@/ui/Pill';
import { FOCUS_RING, MUTED_TEXT } from '@/ui/styles';
import { degreesText } from './mercator';
import { nearestCityLabel } from './places';
import type { ChosenCluster } from './useClusters';

export interface AssetCallbacks {
  onSelectAsset: (asset: Asset) => void;
  onOpenLightbox: (list: Asset[], index: number) => void;
  /** Absent while slideshows are switched off. */
  onStartLocationSlideshow?: (list: Asset[]) => void;
}

type StripProps = Omit<AssetCallbacks, 'onStartLocationSlideshow'> & { assets: Asset[] };

// Memoised, because the map above renders with every step of a drag.
const Tiles = memo(function Tiles({ assets, onSelectAsset, onOpenLightbox }: StripProps) {
  const { formatDate } = useI18n();
  return assets.map((asset, index) => {
    const thumbnail = toAssetUrl(asset.thumb_path);
    const date = formatDate(asset.taken_at_epoch);
    return (
      <button
        key={asset.id}
        type="button"
        title={`${asset.file_name} (${date})`}
        onClick={() => onSelectAsset(asset)}
        onDoubleClick={() => onOpenLightbox(assets, index)}
        className={cx(
          'relative size-[84px] shrink-0 cursor-pointer overflow-hidden rounded-lg bg-stone-500/15 text-[11px] font-semibold transition hover:brightness-110',
          FOCUS_RING,
          MUTED_TEXT,
        )}
      >
        {thumbnail ? (
          <img src={thumbnail} alt="" loading="lazy" draggable={false} className="size-full object-cover" />
        ) : (
          asset.format_tag
        )}
        {asset.media_type === 'video' && (
          <span className="absolute top-1 right-1 rounded bg-black/60 p-1 text-white">
            <Film size={10} />
          </span>
        )}
        <span className="absolute inset-x-0 bottom-0 bg-black/55 text-[9.5px] leading-4.5 font-medium text-white tabular-nums">
          {date}
        </span>
      </button>
    );
  });
});

interface Props extends AssetCallbacks, ChosenCluster {
  onZoomCloser: () => void;
  onClose: () => void;
}

/** The assets of one place, in a strip below the map. */
export function ClusterPanel(props: Props) {
  const { cluster, assets, onSelectAsset, onOpenLightbox, onStartLocationSlideshow } = props;
  const { t } = useI18n();
  const place = nearestCityLabel(cluster.lat, cluster.lon) ?? degreesText(cluster, 4);
  return (
    <section aria-label={place} className="shrink-0 border-t border-subtle bg-panel pt-3">
      <div className="flex items-start gap-2 px-4">
        <div className="flex min-w-0 flex-1 flex-wrap items-center gap-2">
          <div className="mr-auto flex min-w-0 items-center gap-2">
            <MapPin size={16} className="shrink-0 text-indigo-500 dark:text-indigo-400" />
            <h3 className="truncate text-sm font-semibold">{place}</h3>
            <Pill>{t('nav.mediaCount', assets?.length ?? 0)}</Pill>
          </div>
          <div className="flex flex-wrap gap-2">
            <Button size="sm" icon={ZoomIn} onClick={props.onZoomCloser}>
              {t('map.zoomIn')}
            </Button>
            {onStartLocationSlideshow && assets && assets.length > 0 && (
              <Button size="sm" variant="primary" icon={Play} onClick={() => onStartLocationSlideshow(assets)}>
                {t('map.locationSlideshow')}
              </Button>
            )}
          </div>
        </div>
        <IconButton size="sm" icon={X} title={t('common.close')} onClick={props.onClose} />
      </div>
      <div className="flex h-[112px] items-center gap-2 overflow-x-auto px-4">
        {assets ? (
          <Tiles assets={assets} onSelectAsset={onSelectAsset} onOpenLightbox={onOpenLightbox} />
        ) : (
          <span className={cx('mx-auto', MUTED_TEXT)}>…</span>
        )}
      </div>
    </section>
  );
}
