import { MAX_COMPARED } from '@/features/compare/limits';
import { useProgress, useShell } from '../ShellContext';
import { StatusBar } from './StatusBar';

export function StatusBarHost() {
  const { features, library, navigation, selection, actions, layers } = useShell();
  const { checkedAssets: items, checkedVideos, checkedIds } = selection;
  const isArchiveView = navigation.activeView === 'archive';
  const allWritable = items.length > 0 && items.every((item) => !item.read_only);
  return (
    <StatusBar
      progress={useProgress('scanProgress')}
      aiJob={useProgress('aiJob')}
      convertJobs={useProgress('convertJobs')}
      exportProgress={useProgress('exportProgress')}
      slideshowExport={useProgress('slideshowExport')}
      onTogglePause={() => actions.toggleScanPause()}
      onToggleAiPause={actions.toggleAiPause}
      stats={library.stats}
      albums={library.orderedAlbums}
      archiveFolders={library.archiveFolders}
      checkedCount={checkedIds.size}
      checkedVideoCount={checkedVideos.length}
      slideshowEnabled={features.slideshow_studio}
      albumsEnabled={features.albums_and_smart_albums}
      archiveConverterEnabled={features.archive_converter}
      isArchiveView={isArchiveView}
      isManualAlbumView={navigation.currentAlbum?.is_smart === false}
      currentAlbumId={navigation.currentAlbumId}
      canMoveFiles={allWritable && library.roots.some((root) => root.is_online && !root.read_only)}
      canDeleteFiles={allWritable && items.every((item) => item.is_online)}
      onClearSelection={selection.clearChecked}
      onArchiveSelection={() => actions.setArchived([...checkedIds], !isArchiveView)}
      onAssignSelectionToArchiveFolder={actions.assignSelectionToArchiveFolder}
      onAddSelectionToAlbum={actions.addSelectionToAlbum}
      onMoveSelectionToAlbum={actions.moveSelectionToAlbum}
      onRemoveSelectionFromAlbum={actions.removeSelectionFromAlbum}
      onOpenNewAlbumFromSelection={() => layers.open('albumDialog', { initialParentId: null })}
      onOpenSlideshow={() => layers.open('slideshowStudio', { source: null })}
      onOpenExport={() => layers.open('exportDialog', { items, initialMode: 'mail' })}
      onOpenCompare={() => layers.open('compare', { items: items.slice(0, MAX_COMPARED) })}
      onOpenMetadataEdit={() => layers.open('metadataEdit', { items })}
      onOpenContactSheet={() => layers.open('contactSheet', { items })}
      onOpenBatchConverter={() => layers.open('converter', { videos: checkedVideos })}
      onOpenConvertQueue={() => layers.open('converter', { videos: [] })}
      onOpenMoveModal={() => layers.open('moveDialog', true)}
      onOpenDeleteModal={() => layers.open('deleteDialog', { items })}
    />
  );
}
