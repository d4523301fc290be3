import { Database, FolderOpen, HardDrive, RefreshCw, Scale, Trash2 } from 'lucide-react';
import { commandClient } from '@/client/commandClient';
import type { CacheStats, LibraryStats } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import { cx } from '@/ui/cx';
import { CARD, MUTED_TEXT } from '@/ui/styles';
import { ignoreFailure } from '@/ui/useRequest';
import { OutcomeBox, SettingRow } from './rows';
import { megabytes, type StorageUpkeep } from './useUpkeep';

function SizeTiles({ sizes }: { sizes: CacheStats }) {
  const { t } = useI18n();
  const tiles: [string, number][] = [
    ['Thumbnails', sizes.thumbs_mb],
    ['HD Cache', sizes.previews_mb],
    [t('nav.people'), sizes.faces_mb],
    [t('settings.tabAi'), sizes.models_mb],
  ];
  return (
    <dl className="grid grid-cols-4 gap-2">
      {tiles.map(([label, size]) => (
        <div key={label} className="rounded-lg bg-stone-500/8 px-3 py-2 dark:bg-white/5">
          <dt className={cx('text-[11px]', MUTED_TEXT)}>{label}</dt>
          <dd className="text-sm font-semibold tabular-nums">{megabytes(size)}</dd>
        </div>
      ))}
    </dl>
  );
}

function CacheBox({ storage }: { storage: StorageUpkeep }) {
  const { t } = useI18n();
  const { busy } = storage.outcome;
  return (
    <section className={cx(CARD, 'space-y-3 p-3.5')}>
      <SettingRow icon={HardDrive} label={t('settings.cacheTitle')} />
      <div className="flex flex-wrap gap-2">
        <Button size="sm" icon={RefreshCw} disabled={busy} onClick={storage.rebuildThumbnails}>
          {t('settings.rebuildThumbs')}
        </Button>
        <Button size="sm" icon={Trash2} disabled={busy} onClick={storage.clearHdCache}>
          {t('settings.clearHdCache')}
        </Button>
        <Button size="sm" icon={FolderOpen} onClick={() => commandClient.openDataDir().catch(ignoreFailure)}>
          {t('settings.openDataDir')}
        </Button>
      </div>
      {storage.cacheStats && <SizeTiles sizes={storage.cacheStats} />}
      <OutcomeBox outcome={storage.outcome} />
    </section>
  );
}

function TechnicalPaths({ stats }: { stats: LibraryStats }) {
  const { t } = useI18n();
  const ffmpeg = stats.ffmpeg_available
    ? { mark: 'OK', color: 'text-emerald-600 dark:text-emerald-400' }
    : { mark: '—', color: 'text-rose-600 dark:text-rose-400' };
  return (
    <CollapsibleSection
      icon={Database}
      title={t('settings.techPaths')}
      subtitle="FFmpeg, SQLite & Cache"
      defaultOpen={false}
    >
      <div className="space-y-1 font-mono text-[11px] break-all select-text">
        <p>
          FFmpeg: <span className={cx('font-semibold', ffmpeg.color)}>{ffmpeg.mark}</span>
        </p>
        <p>DB: {stats.db_path}</p>
        <p>Cache: {stats.cache_dir}</p>
      </div>
    </CollapsibleSection>
  );
}

function Notices({ text }: { text: string }) {
  const { t } = useI18n();
  return (
    <CollapsibleSection
      icon={Scale}
      title={t('settings.licensesTitle')}
      subtitle={t('settings.licensesSubtitle')}
      defaultOpen={false}
    >
      <Button size="sm" icon={FolderOpen} onClick={() => commandClient.openLicensesFolder().catch(ignoreFailure)}>
        {t('settings.openLicensesDir')}
      </Button>
      <pre className={cx(CARD, 'mt-3 max-h-72 overflow-y-auto p-3 text-[10.5px] whitespace-pre-wrap select-text')}>
        {text || '…'}
      </pre>
    </CollapsibleSection>
  );
}

/** Caches, paths and the open-source notices. */
export function SystemTab({ stats, storage }: { stats: LibraryStats; storage: StorageUpkeep }) {
  return (
    <>
      <CacheBox storage={storage} />
      <TechnicalPaths stats={stats} />
      <Notices text={storage.notices} />
    </>
  );
}
