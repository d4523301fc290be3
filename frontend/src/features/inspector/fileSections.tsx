/** The sections at the bottom of the inspector, which begin closed. */

import {
  CalendarClock,
  Camera,
  Ellipsis,
  Film,
  HardDrive,
  Lock,
  MapPin,
  RefreshCw,
  Trash2,
  WifiOff,
} from 'lucide-react';
import type { ReactNode } from 'react';
import { nearestCityLabel } from '@/features/map/places';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import { cx } from '@/ui/cx';
import { Pill } from '@/ui/Pill';
import { MUTED_TEXT } from '@/ui/styles';
import { dateSourceText, technicalFacts } from './detailTexts';
import type { BlockProps } from './inspectorProps';

const SHOWN_HASH_DIGITS = 16;

function Fact({ label, title, children }: { label: ReactNode; title?: string; children: ReactNode }) {
  return (
    <dl className="flex items-start justify-between gap-4 text-[12px]">
      <dt className={cx('flex shrink-0 items-center gap-1', MUTED_TEXT)}>{label}</dt>
      <dd title={title} className="truncate text-right font-medium tabular-nums select-text">
        {children}
      </dd>
    </dl>
  );
}

function PositionFact({ lat, lon }: { lat: number; lon: number }) {
  const place = nearestCityLabel(lat, lon);
  const label = (
    <>
      <MapPin size={12} /> GPS
    </>
  );
  return (
    <Fact label={label}>
      {place && <div className="truncate">{place}</div>}
      <div className={cx('font-normal', MUTED_TEXT)}>{`${lat.toFixed(4)}, ${lon.toFixed(4)}`}</div>
    </Fact>
  );
}

export function TechSection({ detail, asset, onOpenMetadataEdit }: BlockProps) {
  const { t } = useI18n();
  const icon = asset.media_type === 'video' ? Film : Camera;
  return (
    <CollapsibleSection title={t('inspector.techData')} icon={icon} defaultOpen={false}>
      <div className="space-y-2">
        {technicalFacts(detail, t).map(({ label, value }) => (
          <Fact key={label} label={label} title={value}>
            {value}
          </Fact>
        ))}
        {detail.lat !== null && detail.lon !== null && <PositionFact lat={detail.lat} lon={detail.lon} />}
        {onOpenMetadataEdit && (
          <Button size="sm" icon={CalendarClock} className="mt-1 w-full" onClick={() => onOpenMetadataEdit(asset)}>
            {t('meta.title')}
          </Button>
        )}
      </div>
    </CollapsibleSection>
  );
}

export function FileSection({ detail, asset }: BlockProps) {
  const { t } = useI18n();
  return (
    <CollapsibleSection title={t('inspector.fileAndPath')} icon={HardDrive} defaultOpen={false}>
      <div className="space-y-2.5">
        <div className="flex gap-1.5">
          <Pill tone={asset.is_online ? 'emerald' : 'rose'} icon={asset.is_online ? HardDrive : WifiOff}>
            {t(asset.is_online ? 'folders.online' : 'folders.offline')}
          </Pill>
          {asset.read_only && (
            <Pill tone="amber" icon={Lock}>
              {t('folders.badgeReadOnly')}
            </Pill>
          )}
        </div>
        <Fact label={t('inspector.dateSource')}>{dateSourceText(detail.date_source, t)}</Fact>
        <dl className="space-y-1">
          <dt className={cx('text-[12px]', MUTED_TEXT)}>{t('inspector.path')}</dt>
          <dd className="rounded-lg bg-stone-500/10 p-2 font-mono text-[11px] break-all select-text dark:bg-black/25">
            {asset.abs_path}
          </dd>
        </dl>
        <p className={cx('font-mono text-[10.5px]', MUTED_TEXT)}>
          BLAKE3: {detail.file_hash_partial.slice(0, SHOWN_HASH_DIGITS)}…
        </p>
      </div>
    </CollapsibleSection>
  );
}

export function MoreActionsSection({ asset, archiveConverterEnabled, onOpenConverter, onTrashAsset }: BlockProps) {
  const { t } = useI18n();
  return (
    <CollapsibleSection title={t('inspector.moreActions')} icon={Ellipsis} defaultOpen={false}>
      <div className="flex flex-col gap-2">
        {archiveConverterEnabled && asset.media_type === 'video' && (
          <Button
            size="sm"
            tone="violet"
            icon={RefreshCw}
            disabled={!asset.is_online}
            onClick={() => onOpenConverter(asset)}
          >
            {t('inspector.convertVideo')}
          </Button>
        )}
        <Button
          size="sm"
          tone="rose"
          icon={Trash2}
          disabled={!asset.is_online || asset.read_only}
          onClick={() => onTrashAsset(asset)}
        >
          {t(asset.read_only ? 'inspector.trashLocked' : 'delete.buttonLabel')}
        </Button>
      </div>
    </CollapsibleSection>
  );
}
