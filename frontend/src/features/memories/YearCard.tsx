import { Film } from 'lucide-react';
import { commandClient } from '@/client/commandClient';
import type { Asset, OnThisDayGroup } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { CARD, FOCUS_RING, MUTED_TEXT } from '@/ui/styles';

const MAX_THUMBNAILS = 5;
const TILE = `group relative h-18 shrink-0 cursor-pointer overflow-hidden rounded-lg bg-stone-500/15 text-[11px] font-semibold ${MUTED_TEXT} ${FOCUS_RING}`;

export interface YearCardActions {
  onSelectAsset: (asset: Asset) => void;
  onOpenLightbox: (list: Asset[], index: number) => void;
}

function Thumbnail({ asset, ...clicks }: { asset: Asset; onClick: () => void; onDoubleClick: () => void }) {
  const { t } = useI18n();
  const url = commandClient.toAssetUrl(asset.thumb_path);
  return (
    <button
      type="button"
      title={t('otd.doubleClickTip', { name: asset.file_name })}
      className={`${TILE} w-18`}
      {...clicks}
    >
      {url ? (
        <img
          src={url}
          alt=""
          loading="lazy"
          draggable={false}
          className="size-full object-cover transition group-hover:scale-105"
        />
      ) : (
        asset.format_tag
      )}
      {asset.media_type === 'video' && (
        <span className="absolute top-1 right-1 rounded bg-black/60 p-0.5 text-white">
          <Film size={10} />
        </span>
      )}
    </button>
  );
}

/** The memories of one earlier year. */
export function YearCard({ group, onSelectAsset, onOpenLightbox }: YearCardActions & { group: OnThisDayGroup }) {
  const { t } = useI18n();
  const { year, years_ago, items } = group;
  return (
    <article className={`${CARD} shrink-0 p-2.5`}>
      <div className="mb-1.5 flex items-baseline justify-between gap-4 text-[11.5px]">
        <h3 className="font-semibold">
          {years_ago === 1 ? t('otd.yearsAgoOne', { year }) : t('otd.yearsAgoMany', years_ago, { n: years_ago, year })}
        </h3>
        <span className={MUTED_TEXT}>{items.length}</span>
      </div>
      <div className="flex gap-1.5">
        {items.slice(0, MAX_THUMBNAILS).map((asset, index) => (
          <Thumbnail
            key={asset.id}
            asset={asset}
            onClick={() => onSelectAsset(asset)}
            onDoubleClick={() => onOpenLightbox(items, index)}
          />
        ))}
        {items.length > MAX_THUMBNAILS && (
          <button type="button" className={`${TILE} w-14`} onClick={() => onOpenLightbox(items, MAX_THUMBNAILS)}>
            +{items.length - MAX_THUMBNAILS}
          </button>
        )}
      </div>
    </article>
  );
}
