import { Columns2, Link2, Maximize2, X, ZoomIn, ZoomOut } from 'lucide-react';
import type { Asset } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { DarkLayer } from '@/ui/DarkLayer';
import { LEVEL, useLayerKeys } from '@/ui/layerKeys';
import { ComparePanel, type PanelActions } from './ComparePanel';
import { MAX_COMPARED } from './limits';
import { MAX_ZOOM, useCompareView, type CompareView } from './useCompareView';

const DETAIL_ZOOM = 2.5;

/** By the number of photos. */
const COLUMNS: Record<number, string> = {
  2: 'min-[768px]:grid-cols-2',
  3: 'min-[768px]:grid-cols-3',
  4: 'grid-cols-2',
};

const percent = (zoom: number) => `${Math.round(zoom * 100)}%`;

function TopBar({ title, view, onClose }: { title: string; view: CompareView; onClose: () => void }) {
  const { t } = useI18n();
  return (
    <header className="flex h-14 shrink-0 items-center gap-1.5 border-b border-white/10 bg-stone-950 px-5">
      <Columns2 size={16} className="shrink-0 text-indigo-400" />
      <h2 className="mr-3 ml-1 truncate text-sm font-semibold">{title}</h2>
      <Button
        size="sm"
        icon={Link2}
        role="switch"
        aria-checked={view.synchronised}
        tone={view.synchronised && 'indigo'}
        className="mr-auto"
        onClick={view.toggleSynchronised}
      >
        {t('compare.syncZoom')}
      </Button>
      <IconButton icon={ZoomOut} title={t('lightbox.zoomOut')} disabled={!view.isZoomed} onClick={view.zoomOut} />
      <output className="w-12 text-center text-[12px] tabular-nums">{percent(view.zoom)}</output>
      <IconButton icon={ZoomIn} title={t('lightbox.zoomIn')} disabled={view.zoom >= MAX_ZOOM} onClick={view.zoomIn} />
      <IconButton icon={Maximize2} title={t('compare.fit')} onClick={view.fit} />
      <Button size="sm" className="mr-3" onClick={() => view.zoomTo(DETAIL_ZOOM)}>
        {percent(DETAIL_ZOOM)}
      </Button>
      <IconButton icon={X} title={t('common.close')} onClick={onClose} />
    </header>
  );
}

/** A few photos side by side over the whole window, dark in either theme. */
export function CompareModal({ items, onClose, ...actions }: PanelActions & { items: Asset[]; onClose: () => void }) {
  const { t } = useI18n();
  const view = useCompareView();
  const shown = items.slice(0, MAX_COMPARED);
  const title = t('compare.title', shown.length);

  useLayerKeys(LEVEL.compare, ({ key }) => (key === 'Escape' ? onClose() : view.zoomByKey(key)));

  return (
    <DarkLayer label={title} level={LEVEL.compare} className="bg-black">
      <TopBar title={title} view={view} onClose={onClose} />
      <div
        className={cx('grid min-h-0 flex-1 auto-rows-fr gap-1.5 p-1.5', COLUMNS[shown.length])}
        onWheel={view.zoomByWheel}
        onMouseMove={view.continueDrag}
        onMouseUp={view.endDrag}
        onMouseLeave={view.endDrag}
      >
        {shown.map((item) => (
          <ComparePanel key={item.id} item={item} view={view} {...actions} />
        ))}
      </div>
    </DarkLayer>
  );
}
