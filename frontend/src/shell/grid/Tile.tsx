import { Film, Heart, Image, Play, Star } from 'lucide-react';
import { memo, type MouseEvent } from 'react';
import { commandClient } from '@/client/commandClient';
import type { Asset } from '@/client/records';
import { formatDuration } from '@/i18n/format';
import { useI18n } from '@/i18n/I18nProvider';
import { cx } from '@/ui/cx';
import { CheckButton } from './CheckButton';
import { TileBadges } from './TileBadges';

export interface TileActions {
  onSelectAsset: (asset: Asset) => void;
  onOpenLightbox: (asset: Asset) => void;
  onToggleChecked: (id: number, options?: { shiftKey: boolean }) => void;
}

interface Props extends TileActions {
  asset: Asset;
  top: number;
  left: number;
  size: number;
  focused: boolean;
  checked: boolean;
  anyChecked: boolean;
}

const LIFT = 'transition-[translate] hover:-translate-y-0.5';

function frameOf({ focused, checked, asset }: Props): string {
  if (focused) return 'outline-2 outline-offset-2 outline-indigo-500';
  if (checked) return 'outline-2 outline-emerald-500';
  if (asset.is_crop) return `outline-2 outline-offset-1 outline-amber-400 ${LIFT}`;
  return `outline-1 -outline-offset-1 outline-black/5 dark:outline-white/10 ${LIFT}`;
}

/**
 * A removed picture keeps its decoded pixels for as long as its element lives, which is until the page's collector
 * next runs: a long scroll left hundreds of megabytes of them behind. Dropping the source lets them go at once. Only an
 * element that has left the page loses it: React may detach a ref from one that stays (in development, each once).
 */
function letGoOfPictureOnRemoval(image: HTMLImageElement) {
  return () =>
    queueMicrotask(() => {
      if (!image.isConnected) image.removeAttribute('src');
    });
}

/** Round, in the middle of a video's tile. */
function PlayMark({ className }: { className?: string }) {
  return (
    <span
      className={cx(
        'flex size-11 shrink-0 items-center justify-center rounded-full border border-white/30 bg-black/45 text-white',
        className,
      )}
    >
      <Play size={16} className="ml-0.5 fill-current" />
    </span>
  );
}

/** Without a picture, the mark and the name lie above and below the middle, where a video's play mark is. */
function Placeholder({ asset }: { asset: Asset }) {
  const isVideo = asset.media_type === 'video';
  const Mark = isVideo ? Film : Image;
  return (
    <div className="flex size-full flex-col items-center justify-center gap-2 px-4 text-stone-600 dark:text-stone-300">
      <span className="flex h-7 items-end">
        <Mark size={28} strokeWidth={1.5} />
      </span>
      {isVideo && <PlayMark />}
      <span className="h-7 max-w-full truncate text-[11px] font-medium">{asset.file_name}</span>
    </div>
  );
}

function Picture({ asset, url }: { asset: Asset; url: string }) {
  return (
    <img
      ref={letGoOfPictureOnRemoval}
      src={url}
      alt={asset.file_name}
      loading="lazy"
      decoding="async"
      draggable={false}
      className={cx(
        'size-full object-cover transition-[scale] duration-300 group-hover:scale-[1.035]',
        !asset.is_online && 'opacity-65 grayscale-30',
      )}
    />
  );
}

function BottomBand({ asset }: { asset: Asset }) {
  const { t, formatDate } = useI18n();
  return (
    <div className="absolute inset-x-0 bottom-0 flex items-end justify-between bg-linear-to-t/srgb from-black/60 to-transparent px-3 pt-7 pb-2 text-[11px] font-medium text-white tabular-nums">
      <div>
        {formatDate(asset.taken_at_epoch)}
        {(asset.rating > 0 || asset.is_favorite) && (
          <div className="flex h-4 items-center gap-1">
            {asset.is_favorite && <Heart size={11} className="fill-rose-400 text-rose-400" />}
            {asset.rating > 0 && <Star size={11} className="fill-amber-400 text-amber-400" />}
            {asset.rating > 0 && asset.rating}
          </div>
        )}
      </div>
      {asset.media_type === 'video' && (
        <span className="flex items-center gap-1 rounded-md bg-black/55 px-1.5 py-px">
          <Film size={11} />
          {formatDuration(asset.duration_sec) || t('grid.video')}
        </span>
      )}
    </div>
  );
}

export const Tile = memo(function Tile(props: Props) {
  const { asset, top, left, size, checked, onToggleChecked } = props;
  const { t } = useI18n();
  const url = commandClient.toAssetUrl(asset.thumb_path);

  function onClick(event: MouseEvent) {
    if (event.shiftKey || event.ctrlKey || event.metaKey) {
      event.preventDefault();
      onToggleChecked(asset.id, { shiftKey: event.shiftKey });
    }
    props.onSelectAsset(asset);
  }

  function onCheckClick(event: MouseEvent) {
    event.stopPropagation();
    onToggleChecked(asset.id, { shiftKey: event.shiftKey });
  }

  return (
    <div
      data-asset-id={asset.id}
      aria-current={props.focused || undefined}
      className={cx(
        'group absolute cursor-pointer overflow-hidden rounded-2xl bg-stone-200 dark:bg-stone-800',
        frameOf(props),
      )}
      style={{ top, left, width: size, height: size }}
      onClick={onClick}
      onDoubleClick={() => props.onOpenLightbox(asset)}
    >
      {url ? <Picture asset={asset} url={url} /> : <Placeholder asset={asset} />}
      {url && asset.media_type === 'video' && <PlayMark className="absolute inset-0 m-auto" />}
      <BottomBand asset={asset} />
      <TileBadges asset={asset} />
      <CheckButton
        checked={checked}
        title={t('grid.selectItem')}
        className="absolute top-2.5 left-2.5"
        idleClassName={cx('border-white/80 bg-black/35 text-white/70', props.anyChecked ? 'opacity-55' : 'opacity-0')}
        onClick={onCheckClick}
        onDoubleClick={(event) => event.stopPropagation()}
      />
    </div>
  );
});
