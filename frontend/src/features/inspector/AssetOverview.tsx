/** The blocks at the top of the inspector, which are always open. */

import { Archive, ArchiveRestore, ExternalLink, Film, FolderOpen, Share2, type LucideIcon } from 'lucide-react';
import { commandClient } from '@/client/commandClient';
import { toAssetUrl } from '@/client/urls';
import { formatBytes } from '@/i18n/format';
import { useI18n } from '@/i18n/I18nProvider';
import { cx } from '@/ui/cx';
import { FavoriteButton, StarPicker } from '@/ui/markPickers';
import { CARD, FOCUS_RING, MUTED_TEXT, TINT } from '@/ui/styles';
import { resolutionText } from './detailTexts';
import type { BlockProps } from './inspectorProps';

const PREVIEW_PILL = 'rounded-full px-2 text-[10px] leading-[18px] font-semibold text-white';

export function Preview({ detail, asset }: BlockProps) {
  const { t } = useI18n();
  const picture = toAssetUrl(detail.preview_path ?? asset.thumb_path);
  return (
    <div className="relative flex aspect-[16/10] items-center justify-center overflow-hidden rounded-xl bg-stone-500/10 dark:bg-black/35">
      {picture ? (
        <img src={picture} alt="" draggable={false} className="absolute size-full object-contain" />
      ) : (
        <Film size={34} className="text-stone-400 dark:text-stone-600" />
      )}
      <div className="absolute top-2 right-2 flex gap-1">
        <span className={cx(PREVIEW_PILL, 'bg-black/60')}>{asset.format_tag}</span>
        {asset.is_legacy_video && (
          <span className={cx(PREVIEW_PILL, 'bg-violet-600')}>{t('inspector.legacyBadge')}</span>
        )}
      </div>
    </div>
  );
}

export function Summary({ detail, asset }: BlockProps) {
  const { formatDateTime } = useI18n();
  const facts = [formatDateTime(asset.taken_at_epoch), resolutionText(asset), formatBytes(detail.file_size)];
  return <p className={cx('text-[11.5px] tabular-nums', MUTED_TEXT)}>{facts.filter(Boolean).join(' · ')}</p>;
}

export function RatingRow({ asset, onSetRating, onToggleFavorite }: BlockProps) {
  const { t } = useI18n();
  return (
    <div className={cx(CARD, 'flex items-center justify-between px-2 py-1')}>
      <StarPicker
        value={asset.rating}
        titleOf={(n) => t('inspector.starsTitle', n, { n })}
        onChange={(rating) => onSetRating(asset.id, rating)}
      />
      <FavoriteButton
        value={asset.is_favorite}
        title={t('inspector.toggleFavTitle')}
        onToggle={() => onToggleFavorite(asset.id)}
      />
    </div>
  );
}

interface TileProps {
  icon: LucideIcon;
  label: string;
  amber?: boolean;
  disabled?: boolean;
  onClick: () => void;
}

function ActionTile({ icon: Icon, label, amber, ...button }: TileProps) {
  return (
    <button
      type="button"
      {...button}
      className={cx(
        'flex min-w-16 flex-1 cursor-pointer flex-col items-center gap-1 px-1.5 py-2.5 text-[11px] font-medium transition disabled:cursor-not-allowed disabled:opacity-45',
        FOCUS_RING,
        amber
          ? cx('rounded-xl border', TINT.amber)
          : cx(CARD, 'enabled:hover:bg-stone-100 dark:enabled:hover:bg-white/10'),
      )}
    >
      <Icon size={16} />
      <span className="max-w-full truncate">{label}</span>
    </button>
  );
}

export function ActionTiles({ asset, report, onOpenExport, onToggleArchived }: BlockProps) {
  const { t } = useI18n();
  const offline = !asset.is_online;
  return (
    <div className="flex gap-2">
      <ActionTile
        icon={Share2}
        label={t('inspector.export')}
        disabled={offline}
        onClick={() => onOpenExport([asset])}
      />
      <ActionTile
        icon={asset.is_archived ? ArchiveRestore : Archive}
        label={t(asset.is_archived ? 'inspector.unarchive' : 'inspector.archive')}
        amber={asset.is_archived}
        onClick={() => onToggleArchived(asset.id, !asset.is_archived)}
      />
      <ActionTile
        icon={FolderOpen}
        label={t('inspector.explorer')}
        disabled={offline}
        onClick={() => commandClient.revealInExplorer(asset.abs_path).catch(report)}
      />
      <ActionTile
        icon={ExternalLink}
        label={t('inspector.open')}
        disabled={offline}
        onClick={() => commandClient.openExternal(asset.abs_path).catch(report)}
      />
    </div>
  );
}
