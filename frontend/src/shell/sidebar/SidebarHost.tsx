import { useStableCallbacks } from '@/ui/useStableCallback';
import { useShell, type Shell } from '../ShellContext';
import { Sidebar } from './Sidebar';

function timelineTotal({ library: { roots, stats, timelineRootIds }, grid }: Shell): number {
  if (!timelineRootIds) return stats?.total_assets ?? grid.total;
  return roots.reduce((sum, root) => sum + (timelineRootIds.includes(root.id) ? root.asset_count : 0), 0);
}

export function SidebarHost() {
  const shell = useShell();
  const { library, navigation, actions, layers } = shell;
  const openers = useStableCallbacks({
    onOpenRootModal: () => layers.open('folderManager', true),
    onOpenSettings: () => layers.open('settings', { initialTab: 'general' }),
    onOpenAlbumModal: (initialParentId: number | null) => layers.open('albumDialog', { initialParentId }),
    onOpenArchiveFolderModal: (initialParentId: number | null) =>
      layers.open('archiveFolderDialog', { initialParentId }),
  });
  return (
    <Sidebar
      {...openers}
      features={shell.features}
      listsLoaded={library.stats !== null || shell.errorBanner !== null}
      activeView={navigation.activeView}
      totalAssets={timelineTotal(shell)}
      onSelectView={navigation.selectView}
      onRescanAll={actions.rescanAll}
      roots={library.orderedRoots}
      selectedRootId={navigation.selectedRootId}
      selectedRelDir={navigation.selectedRelDir}
      folderNodesByRoot={library.folderNodesByRoot}
      excludedTimelineRootIds={shell.settings.excluded_timeline_roots}
      onSelectFolder={navigation.selectFolder}
      onExpandRoot={library.loadFolderNodes}
      onToggleTimelineRoot={actions.toggleTimelineRoot}
      onToggleRootReadOnly={shell.rootLocks.toggleReadOnly}
      onReorderRoots={actions.reorderRoots}
      onRefreshVolumes={actions.refreshVolumes}
      albums={library.orderedAlbums}
      selectedAlbumId={navigation.selectedAlbumId}
      onSelectAlbum={navigation.selectAlbum}
      onDeleteAlbum={actions.deleteAlbum}
      onMoveAlbum={actions.moveAlbum}
      onReorderAlbums={actions.reorderAlbums}
      tags={library.tags}
      selectedTagId={navigation.selectedTagId}
      onSelectTag={navigation.selectTag}
      totalArchived={library.stats?.total_archived ?? 0}
      archiveFolders={library.archiveFolders}
      selectedArchiveFolderId={navigation.selectedArchiveFolderId}
      onSelectArchiveFolder={navigation.selectArchiveFolder}
      onMoveArchiveFolder={actions.moveArchiveFolder}
      onDeleteArchiveFolder={actions.deleteArchiveFolder}
    />
  );
}
