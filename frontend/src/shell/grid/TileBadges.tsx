import { Check, Crop, Layers, WifiOff, X, type LucideIcon } from 'lucide-react';
import type { Asset } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { COLOR_LABEL_CLASSES, isColorLabel } from '@/ui/colorLabels';

function Badge(props: { title: string; colour: string; icon?: LucideIcon; children?: string }) {
  return (
    <span
      title={props.title}
      className={`flex h-5 items-center gap-1 rounded-md px-1.25 text-[10px] font-semibold text-white ${props.colour}`}
    >
      {props.icon && <props.icon size={11} strokeWidth={2.5} />}
      {props.children}
    </span>
  );
}

export function TileBadges({ asset }: { asset: Asset }) {
  const { t } = useI18n();
  return (
    <div className="absolute top-2.5 right-2.5 left-10 flex flex-wrap items-center justify-end gap-1 empty:hidden">
      {asset.is_crop && (
        <Badge title={t('lightbox.cropBadgeTitle')} colour="bg-amber-600" icon={Crop}>
          {t('lightbox.cropBadge')}
        </Badge>
      )}
      {isColorLabel(asset.color_label) && (
        <span
          title={asset.color_label}
          className={`size-3 rounded-full ring-1 ring-white/80 ${COLOR_LABEL_CLASSES[asset.color_label]}`}
        />
      )}
      {asset.pick_flag === 'pick' && <Badge title={t('filter.pick')} colour="bg-emerald-500" icon={Check} />}
      {asset.pick_flag === 'reject' && <Badge title={t('filter.reject')} colour="bg-rose-500" icon={X} />}
      {asset.stack_count > 1 && (
        <Badge title={t('inspector.stack')} colour="bg-black/60" icon={Layers}>
          {asset.stack_type === 'live_photo' ? 'LIVE' : `${asset.stack_count}×`}
        </Badge>
      )}
      {!asset.is_online && (
        <Badge title="Original file offline or missing — cached preview only" colour="bg-rose-600" icon={WifiOff}>
          Offline
        </Badge>
      )}
      {asset.is_legacy_video && (
        <Badge title={t('filter.legacyVideos')} colour="bg-violet-600">
          {asset.format_tag}
        </Badge>
      )}
    </div>
  );
}
