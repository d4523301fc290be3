import { Crop, Share2, SlidersHorizontal, Trash2, X, ZoomIn, ZoomOut } from 'lucide-react';
import { FacesSwitch } from '@/features/faces/overlayControls';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { FavoriteButton, PickFlagButtons, StarPicker } from '@/ui/markPickers';
import { Pill } from '@/ui/Pill';
import type { Viewer } from './useViewer';
import type { Zoom } from './useZoom';

/** In a narrow window, a button that has an icon does without its label, so that all fit on one line. */
const ICONS_WHEN_NARROW = 'max-xl:[&_button:has(>svg)]:gap-0 max-xl:[&_button:has(>svg)]:text-[0px]';

function Title({ viewer: { asset, items, currentIndex } }: { viewer: Viewer }) {
  const { t, formatDateTime } = useI18n();
  return (
    <div className="min-w-52 flex-1">
      <div className="flex items-center gap-2">
        <h2 className="truncate text-sm font-semibold">{asset.file_name}</h2>
        <Pill>{asset.format_tag}</Pill>
        {asset.is_crop && (
          <Pill tone="amber" icon={Crop} title={t('lightbox.cropBadgeTitle')}>
            {t('lightbox.cropBadge')}
          </Pill>
        )}
      </div>
      <p className="truncate text-[11px] text-stone-400 tabular-nums">
        {formatDateTime(asset.taken_at_epoch)} • {currentIndex + 1} / {items.length}
      </p>
    </div>
  );
}

function Marks({ viewer: { asset, onSetPickFlag, onSetRating, onToggleFavorite } }: { viewer: Viewer }) {
  const { t } = useI18n();
  return (
    <>
      {onSetPickFlag && (
        <PickFlagButtons size="sm" value={asset.pick_flag} onChange={(flag) => onSetPickFlag(asset.id, flag)} />
      )}
      <StarPicker
        value={asset.rating}
        titleOf={(n) => t('inspector.starsTitle', n, { n })}
        onChange={(rating) => onSetRating(asset.id, rating)}
      />
      <FavoriteButton
        value={asset.is_favorite}
        title={t('lightbox.favTitle')}
        onToggle={() => onToggleFavorite(asset.id)}
      />
    </>
  );
}

function EditSwitches({ viewer: { editor } }: { viewer: Viewer }) {
  const { t } = useI18n();
  return (
    <>
      <Button
        size="sm"
        icon={Crop}
        title={t('lightbox.captureTitle')}
        aria-pressed={editor.cropMode}
        tone={editor.cropMode && 'amber'}
        onClick={editor.toggleCrop}
      >
        {t('lightbox.captureBtn')}
      </Button>
      <Button
        size="sm"
        icon={SlidersHorizontal}
        title={t('lightbox.editTitle')}
        aria-pressed={editor.panelOpen}
        tone={editor.panelOpen && 'indigo'}
        onClick={editor.togglePanel}
      >
        {t('lightbox.editBtn')}
        {editor.edited && !editor.panelOpen && <span className="size-2 rounded-full bg-amber-400" />}
      </Button>
    </>
  );
}

function ZoomGroup({ zoom }: { zoom: Zoom }) {
  const { t } = useI18n();
  return (
    <div className="flex items-center rounded-lg bg-white/5">
      <IconButton icon={ZoomOut} title={t('lightbox.zoomOut')} disabled={!zoom.zoomed} onClick={zoom.zoomOut} />
      <Button
        variant="ghost"
        size="sm"
        title={t('lightbox.zoomTitle')}
        className="min-w-16 tabular-nums"
        onClick={() => zoom.toggle()}
      >
        {zoom.zoomed ? `${Math.round(zoom.factor * 100)}%` : t('lightbox.zoomFit')}
      </Button>
      <IconButton icon={ZoomIn} title={t('lightbox.zoomIn')} disabled={!zoom.canZoomIn} onClick={zoom.zoomIn} />
    </div>
  );
}

function FileActions({ viewer: { asset, canDelete, onOpenExport, onRequestDelete } }: { viewer: Viewer }) {
  const { t } = useI18n();
  const deleteTitle = asset.is_online ? 'lightbox.deleteTitle' : 'grid.offline';
  return (
    <>
      {onOpenExport && (
        <Button
          size="sm"
          icon={Share2}
          title={t('status.export')}
          disabled={!asset.is_online}
          onClick={() => onOpenExport([asset])}
        >
          {t('status.export')}
        </Button>
      )}
      {onRequestDelete && (
        <IconButton
          icon={Trash2}
          title={t(asset.read_only ? 'inspector.trashLocked' : deleteTitle)}
          disabled={!canDelete}
          onClick={() => onRequestDelete(asset)}
        />
      )}
    </>
  );
}

export function ViewerHeader({ viewer }: { viewer: Viewer }) {
  const { t } = useI18n();
  return (
    <header className="flex shrink-0 items-center gap-4 border-b border-white/10 px-5 py-2.5">
      <Title viewer={viewer} />
      <div className={cx('flex flex-wrap items-center justify-end gap-2', ICONS_WHEN_NARROW)}>
        <Marks viewer={viewer} />
        <FacesSwitch overlay={viewer.faces} />
        {viewer.canEdit && <EditSwitches viewer={viewer} />}
        {viewer.canEdit && <ZoomGroup zoom={viewer.zoom} />}
        <FileActions viewer={viewer} />
      </div>
      <IconButton icon={X} title={t('lightbox.closeTitle')} onClick={viewer.onClose} />
    </header>
  );
}
