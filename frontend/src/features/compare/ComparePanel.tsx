import { Check, Heart, Trash2, X } from 'lucide-react';
import type { Asset } from '@/client/records';
import { toAssetUrl } from '@/client/urls';
import { originalUrl } from '@/features/viewer/pictureLoading';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { StarPicker } from '@/ui/markPickers';
import { MUTED_TEXT } from '@/ui/styles';
import type { CompareView } from './useCompareView';

export interface PanelActions {
  onSetRating: (id: number, rating: number) => void;
  onToggleFavorite: (id: number) => void;
  onSetPickFlag?: (id: number, flag: 'pick' | 'reject' | null) => void;
  onRequestDelete?: (item: Asset) => void;
}

function Verdict({
  item,
  onSetRating,
  onToggleFavorite,
  onSetPickFlag,
  onRequestDelete,
}: PanelActions & { item: Asset }) {
  const { t } = useI18n();
  const flagButton = (flag: 'pick' | 'reject', tone: 'emerald' | 'rose') => ({
    size: 'sm' as const,
    tone: item.pick_flag === flag && tone,
    'aria-pressed': item.pick_flag === flag,
    onClick: () => onSetPickFlag?.(item.id, item.pick_flag === flag ? null : flag),
  });
  return (
    <div className="flex shrink-0 items-center gap-1.5">
      {onSetPickFlag && (
        <>
          <Button icon={Check} variant="ghost" {...flagButton('pick', 'emerald')}>
            {t('compare.pick')}
          </Button>
          <IconButton icon={X} title={t('compare.reject')} {...flagButton('reject', 'rose')} />
        </>
      )}
      <StarPicker
        value={item.rating}
        titleOf={(n) => t('inspector.starsTitle', n, { n })}
        onChange={(rating) => onSetRating(item.id, rating)}
      />
      <IconButton
        icon={Heart}
        size="sm"
        title={t('compare.favorite')}
        tone={item.is_favorite && 'rose'}
        aria-pressed={item.is_favorite}
        className={cx(item.is_favorite && '*:fill-current')}
        onClick={() => onToggleFavorite(item.id)}
      />
      {onRequestDelete && item.is_online && !item.read_only && (
        <IconButton icon={Trash2} size="sm" title={t('compare.delete')} onClick={() => onRequestDelete(item)} />
      )}
    </div>
  );
}

export function ComparePanel({ item, view, ...actions }: PanelActions & { item: Asset; view: CompareView }) {
  const { formatDateTime } = useI18n();
  const picture = originalUrl(item) ?? toAssetUrl(item.thumb_path);
  const { x, y } = view.offsetOf(item.id);
  return (
    <section
      aria-label={item.file_name}
      className="flex min-h-0 min-w-0 flex-col overflow-hidden rounded-lg bg-stone-950"
    >
      <div
        className={cx(
          'relative flex flex-1 items-center justify-center overflow-hidden',
          view.isZoomed && 'cursor-grab active:cursor-grabbing',
        )}
        onMouseDown={(event) => view.startDrag(item.id, event)}
      >
        {picture ? (
          <img
            src={picture}
            alt={item.file_name}
            draggable={false}
            className="absolute inset-0 size-full object-contain transition-transform duration-75"
            style={{ transform: `translate(${x}px, ${y}px) scale(${view.zoom})` }}
          />
        ) : (
          <span className={MUTED_TEXT}>{item.format_tag}</span>
        )}
      </div>
      <div className="flex flex-wrap items-center gap-x-3 gap-y-1 border-t border-white/10 bg-stone-900 px-3.5 py-2">
        <div className="min-w-0 flex-1 basis-44 *:truncate">
          <p className="text-[12px] font-semibold">{item.file_name}</p>
          <p className={cx('text-[11px]', MUTED_TEXT)}>
            {item.width > 0 && `${item.width}×${item.height} · `}
            {formatDateTime(item.taken_at_epoch)}
          </p>
        </div>
        <Verdict item={item} {...actions} />
      </div>
    </section>
  );
}
