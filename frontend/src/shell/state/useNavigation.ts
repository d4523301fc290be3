import { useState } from 'react';
import type { FeatureFlags } from '@/client/records';
import { useStableCallbacks } from '@/ui/useStableCallback';
import type { Library } from './useLibrary';

export type View = 'timeline' | 'people' | 'map' | 'folder' | 'album' | 'tag' | 'archive';

/** Where in the library the user is. */
export interface Place {
  activeView: View;
  selectedRootId: number | null;
  selectedRelDir: string | null;
  selectedAlbumId: number | null;
  selectedTagId: number | null;
  selectedArchiveFolderId: number | null;
  personFilterIds: number[] | null;
}

/** What going to a grid view clears. The archive remembers its folder. */
const CLEARED = {
  selectedRootId: null,
  selectedRelDir: null,
  selectedAlbumId: null,
  selectedTagId: null,
  personFilterIds: null,
};

const START: Place = { activeView: 'timeline', selectedArchiveFolderId: null, ...CLEARED };

/**
 * Where to go instead when the people view is switched off, or when the shown root or tag no longer exists; the query
 * would then match the whole library.
 */
function refugeFrom(place: Place, { orderedRoots, tags }: Library, features: FeatureFlags): Place | null {
  const timeline: Place = { ...place, ...CLEARED, activeView: 'timeline' };
  if (place.activeView === 'people' && !features.ai_face_recognition) return timeline;
  if (place.activeView === 'tag' && !tags.some((tag) => tag.id === place.selectedTagId)) return timeline;
  if (place.activeView !== 'folder' || orderedRoots.some((root) => root.id === place.selectedRootId)) return null;
  const first = orderedRoots[0];
  return first && features.folder_tree ? { ...timeline, activeView: 'folder', selectedRootId: first.id } : timeline;
}

export function useNavigation(library: Library, features: FeatureFlags, clearSearch: () => void) {
  const [place, setPlace] = useState(START);

  const refuge = refugeFrom(place, library, features);
  if (refuge) setPlace(refuge);

  const go = (activeView: View, selection?: Partial<Place>) =>
    setPlace((old) => ({ ...old, ...CLEARED, activeView, ...selection }));

  const actions = useStableCallbacks({
    goTimeline: () => go('timeline'),
    selectFolder: (selectedRootId: number, selectedRelDir: string | null) =>
      go('folder', { selectedRootId, selectedRelDir }),
    selectAlbum: (selectedAlbumId: number) => go('album', { selectedAlbumId }),
    selectTag: (selectedTagId: number) => go('tag', { selectedTagId }),
    selectArchiveFolder: (selectedArchiveFolderId: number | null) => go('archive', { selectedArchiveFolderId }),
    selectView(activeView: View) {
      if (activeView === 'timeline' || activeView === 'archive') go(activeView);
      else setPlace((old) => ({ ...old, activeView }));
    },
    /** The timeline, restricted to the assets that show all these persons. */
    filterByPersons(personFilterIds: number[]) {
      go('timeline', { personFilterIds });
      clearSearch();
    },
    forgetAlbum(id: number) {
      if (place.activeView === 'album' && place.selectedAlbumId === id) go('timeline');
    },
    forgetArchiveFolder(id: number) {
      if (place.selectedArchiveFolderId === id) setPlace((old) => ({ ...old, selectedArchiveFolderId: null }));
    },
  });

  const { activeView } = place;
  return {
    ...place,
    ...actions,
    /** Changes exactly when the place does. */
    placeKey: JSON.stringify(place),
    isGridView: activeView !== 'people' && activeView !== 'map',
    currentAlbumId: activeView === 'album' ? place.selectedAlbumId : null,
    currentAlbum: activeView === 'album' ? library.albums.find(({ id }) => id === place.selectedAlbumId) : undefined,
  };
}

export type Navigation = ReturnType<typeof useNavigation>;
