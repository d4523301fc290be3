import { Lock, LockOpen, Users } from 'lucide-react';
import type { ReactNode } from 'react';
import type { Root } from '@/client/records';
import { joinedNames } from '@/features/faces/personNames';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { Chip, Pill } from '@/ui/Pill';
import { MUTED_TEXT } from '@/ui/styles';
import { useShell } from '../ShellContext';
import { AlbumIcon } from '../sidebar/AlbumIcon';

function Title({ children, sub }: { children: ReactNode; sub?: string | null }) {
  return (
    <h1 className="truncate text-[15px] font-semibold tracking-tight">
      {children}
      {sub != null && <span className={`font-normal ${MUTED_TEXT}`}> / {sub}</span>}
    </h1>
  );
}

function LockButton({ root }: { root: Root }) {
  const { t } = useI18n();
  const { rootLocks } = useShell();
  return (
    <Button
      size="xs"
      tone={root.read_only ? 'emerald' : 'orange'}
      icon={root.read_only ? Lock : LockOpen}
      title={t(root.read_only ? 'folders.unlockTempTitle' : 'folders.relockTitle')}
      onClick={() => rootLocks.toggleReadOnly(root)}
    >
      <span className="hidden @min-[860px]:inline">
        {t(root.read_only ? 'folders.badgeReadOnly' : 'folders.badgeWritable')}
      </span>
    </Button>
  );
}

function PersonFilter({ ids }: { ids: number[] }) {
  const { t } = useI18n();
  const { library, navigation } = useShell();
  const personFilterLabel = joinedNames(ids, library.persons, t);
  return (
    <Chip icon={Users} removeTitle={t('filter.clearAll')} onRemove={navigation.goTimeline}>
      {personFilterLabel}
    </Chip>
  );
}

function PlaceName() {
  const { t } = useI18n();
  const { library, navigation: place } = useShell();
  switch (place.activeView) {
    case 'timeline':
      return place.personFilterIds?.length ? (
        <PersonFilter ids={place.personFilterIds} />
      ) : (
        <Title>{t('nav.timeline')}</Title>
      );
    case 'folder': {
      const root = library.roots.find(({ id }) => id === place.selectedRootId);
      return (
        <>
          <Title sub={place.selectedRelDir}>{root?.display_name ?? t('nav.folders')}</Title>
          {root && <LockButton root={root} />}
        </>
      );
    }
    case 'album':
      return (
        <>
          <AlbumIcon isSmart={place.currentAlbum?.is_smart ?? false} isFolder={false} />
          <Title>{place.currentAlbum?.name ?? t('status.album')}</Title>
        </>
      );
    case 'tag': {
      const tag = library.tags.find(({ id }) => id === place.selectedTagId);
      return <Title>{`${t('header.tagPrefix')}: ${tag?.full_path ?? ''}`}</Title>;
    }
    case 'archive': {
      const folder = library.archiveFolders.find(({ id }) => id === place.selectedArchiveFolderId);
      return (
        <Title sub={place.selectedArchiveFolderId === null ? null : (folder?.name ?? '')}>{t('nav.archive')}</Title>
      );
    }
    case 'people':
      return <Title>{t('nav.people')}</Title>;
    case 'map':
      return <Title>{t('nav.map')}</Title>;
  }
}

/** The name of what is on show, and how many assets it holds. */
export function ViewTitle() {
  const { formatNumber } = useI18n();
  const { navigation, grid } = useShell();
  return (
    <div className="flex min-w-0 items-center gap-2">
      <PlaceName />
      {navigation.isGridView && !grid.totalFollows && (
        <Pill className="max-[640px]:hidden">{formatNumber(grid.total)}</Pill>
      )}
    </div>
  );
}
