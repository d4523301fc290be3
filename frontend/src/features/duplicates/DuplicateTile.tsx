import { Check, Lock } from 'lucide-react';
import type { Asset } from '@/client/records';
import { toAssetUrl } from '@/client/urls';
import { useI18n } from '@/i18n/I18nProvider';
import { cx } from '@/ui/cx';
import { FOCUS_RING, MUTED_TEXT } from '@/ui/styles';

export function DuplicateTile({ item, marked, onToggle }: { item: Asset; marked: boolean; onToggle: () => void }) {
  const { t, formatDateTime } = useI18n();
  const thumbnail = toAssetUrl(item.thumb_path);
  return (
    <button
      type="button"
      role="checkbox"
      aria-checked={marked}
      title={item.abs_path}
      onClick={onToggle}
      className={cx(
        'relative flex min-w-0 flex-col cursor-pointer overflow-hidden rounded-xl border-2 text-left transition',
        FOCUS_RING,
        marked
          ? 'border-rose-500 bg-rose-50 dark:bg-rose-500/10'
          : 'border-stone-200 hover:border-stone-400 dark:border-white/10 dark:hover:border-white/30',
      )}
    >
      <span className={cx('relative flex w-full aspect-4/3 items-center justify-center bg-stone-500/10', MUTED_TEXT)}>
        {thumbnail ? (
          <img src={thumbnail} alt="" loading="lazy" className="absolute inset-0 size-full object-cover" />
        ) : (
          item.format_tag
        )}
      </span>
      <span
        className={cx(
          'absolute top-2 left-2 flex size-5.5 items-center justify-center rounded-md border text-white shadow-sm',
          marked ? 'border-rose-500 bg-rose-500' : 'border-white/80 bg-black/35',
        )}
      >
        {marked && <Check size={13} strokeWidth={3} />}
      </span>
      {item.read_only && (
        <span
          title={t('folders.badgeReadOnly')}
          className="absolute top-2 right-2 rounded-md bg-black/60 p-1 text-amber-300"
        >
          <Lock size={12} />
        </span>
      )}
      <span className="block w-full px-2.5 py-2 text-[11px] *:block">
        <span className="truncate text-[12px] font-semibold">{item.file_name}</span>
        <span className={cx('truncate', MUTED_TEXT)}>{item.rel_path}</span>
        <span className={MUTED_TEXT}>
          {item.width > 0 ? `${item.width}×${item.height}` : item.format_tag} ·{' '}
          <span className="whitespace-nowrap">{formatDateTime(item.taken_at_epoch)}</span>
        </span>
      </span>
    </button>
  );
}
