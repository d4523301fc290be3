import type { Asset } from '@/client/records';
import { useShell } from '@/shell/ShellContext';
import { useStableCallback } from '@/ui/useStableCallback';
import { InspectorPanel } from './InspectorPanel';

export function InspectorHost() {
  const { features, library, navigation, grid, selection, details, panels, layers, actions } = useShell();
  const { checkedAssets, checkedVideos, checkedIds } = selection;

  const checkedOr = (items: Asset[]) => (checkedAssets.length > 1 ? checkedAssets : items);
  const videosWith = (asset: Asset) => (checkedVideos.length > 1 && checkedIds.has(asset.id) ? checkedVideos : [asset]);

  // Called after an answer, by when the view may be another.
  const showChanges = useStableCallback(() => {
    void library.reloadLibrary();
    details.refreshDetail();
    if (navigation.activeView === 'tag' || navigation.activeView === 'album') grid.loadAssets();
  });

  return (
    <InspectorPanel
      detail={details.detail}
      albums={library.orderedAlbums}
      persons={library.persons}
      cullingAndTagsEnabled={features.culling_and_tags}
      albumsEnabled={features.albums_and_smart_albums}
      archiveConverterEnabled={features.archive_converter}
      faceRecognitionEnabled={features.ai_face_recognition}
      onClose={() => panels.close('details')}
      onSetRating={actions.setRating}
      onToggleFavorite={actions.toggleFavorite}
      onToggleArchived={(id, archived) => actions.setArchived([id], archived)}
      onSetColorLabel={actions.setColorLabel}
      onSetPickFlag={actions.setPickFlag}
      onTrashAsset={(asset) => layers.open('deleteDialog', { items: [asset] })}
      onOpenConverter={(asset) => layers.open('converter', { videos: videosWith(asset) })}
      onOpenExport={(assets) => layers.open('exportDialog', { items: checkedOr(assets), initialMode: 'mail' })}
      onOpenMetadataEdit={(asset) => layers.open('metadataEdit', { items: checkedOr([asset]) })}
      onSelectStackMember={selection.focusAsset}
      onFilterByPerson={(id) => navigation.filterByPersons([id])}
      onFacesChanged={library.refreshAi}
      onDataChanged={showChanges}
    />
  );
}
