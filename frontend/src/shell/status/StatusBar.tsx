import { HardDrive } from 'lucide-react';
import { useState } from 'react';
import type { LibraryStats } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import type { AlbumMode } from './filingMenus';
import { JobButtons, type JobButtonsProps } from './JobButtons';
import { ScanStatus, type ScanStatusProps } from './ScanStatus';
import { SelectionBar, type SelectionBarProps } from './SelectionBar';

interface Props extends ScanStatusProps, JobButtonsProps, SelectionBarProps {
  stats: LibraryStats | null;
}

function LibraryCounts({ stats }: { stats: LibraryStats }) {
  const { t } = useI18n();
  return (
    <div className="flex shrink-0 items-center gap-4">
      <span className="max-[640px]:hidden">
        {`${t('status.photoCount', stats.total_images)} · ${t('status.videoCount', stats.total_videos)}`}
      </span>
      <span className="flex items-center gap-1.5">
        <HardDrive size={12} />
        {t('status.onlineDrives', { online: stats.online_volumes, total: stats.total_volumes })}
      </span>
    </div>
  );
}

/** The footer: the indexing job on the left; other jobs, and the selection's actions or the counts, on the right. */
export function StatusBar(props: Props) {
  const [albumMode, setAlbumMode] = useState<AlbumMode>('move');
  return (
    <footer className="relative z-30 flex h-10 shrink-0 items-center gap-2 border-t border-subtle bg-panel px-3.5 text-[11.5px] text-stone-600 tabular-nums select-none dark:text-stone-400">
      <ScanStatus {...props} />
      <JobButtons {...props} />
      {props.checkedCount > 0 ? (
        <SelectionBar {...props} albumMode={albumMode} onChangeAlbumMode={setAlbumMode} />
      ) : (
        props.stats && <LibraryCounts stats={props.stats} />
      )}
    </footer>
  );
}
