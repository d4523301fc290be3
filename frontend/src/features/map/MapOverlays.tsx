import { Compass, Globe, Minus, Plus } from 'lucide-react';
import type { GpsCluster } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { MUTED_TEXT, POPOVER } from '@/ui/styles';

const BUTTON_ZOOM_FACTOR = 1.6;

interface Props {
  clusters: GpsCluster[];
  loading: boolean;
  onZoom: (factor: number) => void;
  onShowEurope: () => void;
  onShowWorld: () => void;
}

/** The boxes that float over the map: its title, its buttons, and the notice that there is nothing to see. */
export function MapOverlays({ clusters, loading, onZoom, onShowEurope, onShowWorld }: Props) {
  const { t } = useI18n();
  const total = clusters.reduce((sum, cluster) => sum + cluster.count, 0);
  return (
    <div className="pointer-events-none absolute inset-0 z-30 flex flex-wrap content-start items-start justify-between gap-2 p-4 *:pointer-events-auto">
      <div className={cx(POPOVER, 'flex items-center gap-2.5 px-3.5 py-2')}>
        <Globe size={18} className="text-indigo-500 dark:text-indigo-400" />
        <div>
          <h2 className="text-sm font-semibold">{t('map.title')}</h2>
          <p className={cx('text-[11px] tabular-nums', MUTED_TEXT)}>
            {loading ? '…' : `${t('nav.mediaCount', total)} (${clusters.length})`}
          </p>
        </div>
      </div>
      <div className={cx(POPOVER, 'flex gap-0.5 p-1')}>
        <IconButton size="sm" className="my-auto" icon={Plus} title="+" onClick={() => onZoom(BUTTON_ZOOM_FACTOR)} />
        <IconButton
          size="sm"
          className="my-auto"
          icon={Minus}
          title="-"
          onClick={() => onZoom(1 / BUTTON_ZOOM_FACTOR)}
        />
        <Button size="sm" variant="ghost" onClick={onShowEurope}>
          {t('map.europe')}
        </Button>
        <Button size="sm" variant="ghost" onClick={onShowWorld}>
          {t('map.world')}
        </Button>
      </div>
      {!loading && clusters.length === 0 && (
        <p
          className={cx(
            POPOVER,
            'absolute top-1/2 left-1/2 flex max-w-sm -translate-1/2 items-center gap-3 p-4 text-[12px]',
          )}
        >
          <Compass size={22} className="shrink-0 text-indigo-500 dark:text-indigo-400" />
          {t('map.empty')}
        </p>
      )}
    </div>
  );
}
