import { Heart, Star } from 'lucide-react';
import { useI18n } from '@/i18n/I18nProvider';
import { cx } from '@/ui/cx';
import type { SlideshowConfig } from './slideshowConfig';
import type { Playback } from './usePlayback';

export function InfoOverlay({ playback: { item, counter }, config }: { playback: Playback; config: SlideshowConfig }) {
  const { formatDate } = useI18n();
  const stars = config.showOverlayRating ? item.rating : 0;
  return (
    <aside
      className={cx(
        'pointer-events-none absolute left-6 max-w-md space-y-0.5 rounded-xl border border-white/10 bg-black/55 px-4 py-2.5',
        item.media_type === 'video' ? 'bottom-46' : 'bottom-22',
      )}
    >
      {config.showOverlayDate && <p className="text-sm font-semibold">{formatDate(item.taken_at_epoch)}</p>}
      {config.showOverlayFilename && <p className="truncate text-[12px] text-zinc-300">{item.file_name}</p>}
      <div className="flex items-center gap-0.5 text-[12px] text-zinc-300 tabular-nums empty:hidden">
        {config.showOverlayCounter && <span className="not-last:mr-2">{counter}</span>}
        {Array.from({ length: stars }, (_, index) => (
          <Star key={index} size={12} className="fill-current text-amber-400" />
        ))}
        {config.showOverlayRating && item.is_favorite && (
          <Heart size={12} className="ml-1 fill-current text-rose-500" />
        )}
      </div>
    </aside>
  );
}
