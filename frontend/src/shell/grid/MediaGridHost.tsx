import { useCallback } from 'react';
import { useShell, type Shell } from '../ShellContext';
import type { EmptyContext } from './EmptyGrid';
import { MediaGrid } from './MediaGrid';

function emptyContextOf({ navigation, library }: Shell): EmptyContext {
  if (navigation.activeView === 'archive') return 'archive';
  if (navigation.activeView === 'album') return navigation.currentAlbum?.is_smart ? 'smart_album' : 'album';
  return library.roots.length === 0 ? 'onboarding' : 'filtered';
}

export function MediaGridHost() {
  const shell = useShell();
  const { grid, filters, navigation, selection, lightbox } = shell;
  const { open } = shell.layers;
  const openFolderManager = useCallback(() => open('folderManager', true), [open]);
  const isFiltered = filters.activeFilterCount > 0 || filters.searchText.trim() !== '';
  return (
    <MediaGrid
      items={grid.items}
      total={grid.total}
      windowOffset={grid.windowOffset}
      monthStart={grid.monthStart}
      buckets={grid.buckets}
      density={filters.density}
      emptyContext={emptyContextOf(shell)}
      groupByDate={grid.groupByDate}
      selectedAssetId={selection.selectedAssetId}
      checkedIds={selection.checkedIds}
      prependSeq={grid.prependSeq}
      restartSeq={grid.restartSeq}
      isLoading={grid.isLoading}
      hasMore={grid.windowOffset + grid.items.length < grid.total}
      hasMoreAbove={grid.windowOffset > 0}
      onLoadMore={grid.loadMore}
      onLoadPrevious={grid.loadPrevious}
      onJump={grid.jumpTo}
      onSelectAsset={selection.selectAsset}
      onOpenLightbox={lightbox.openOnGrid}
      onToggleChecked={selection.toggleChecked}
      onToggleCheckedBatch={selection.toggleCheckedBatch}
      onOpenRootModal={openFolderManager}
      onGoToTimeline={navigation.goTimeline}
      onResetFilters={isFiltered ? filters.resetFiltersAndSearch : undefined}
    />
  );
}
