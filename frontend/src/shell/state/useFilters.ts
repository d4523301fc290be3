import { useEffect, useState } from 'react';
import { useStableCallbacks } from '@/ui/useStableCallback';
import type { Density } from '../grid/gridLayout';

const SEARCH_DEBOUNCE_MS = 180;

export type MediaTypeFilter = 'all' | 'image' | 'video' | 'legacy_video';

export interface FilterState {
  searchText: string;
  debouncedSearch: string;
  aiSearchMode: boolean;
  mediaTypeFilter: MediaTypeFilter;
  favoritesOnly: boolean;
  minRating: number;
  pickFlagFilter: 'pick' | 'reject' | null;
  collapseStacks: boolean;
  density: Density;
}

const NO_SEARCH = { searchText: '', debouncedSearch: '', aiSearchMode: false };
const NO_FILTERS = { mediaTypeFilter: 'all', favoritesOnly: false, minRating: 0, pickFlagFilter: null } as const;

/** The search text, the filters and the view options of the grid. */
export function useFilters() {
  const [state, setState] = useState<FilterState>({
    ...NO_SEARCH,
    ...NO_FILTERS,
    collapseStacks: true,
    density: 'comfortable',
  });
  const change = (changes: Partial<FilterState>) => setState((old) => ({ ...old, ...changes }));
  const actions = useStableCallbacks({
    change,
    resetFilters: () => change(NO_FILTERS),
    resetFiltersAndSearch: () => change({ ...NO_FILTERS, searchText: '' }),
    clearSearch: () => change(NO_SEARCH),
  });

  const { searchText, debouncedSearch } = state;
  useEffect(() => {
    if (searchText === debouncedSearch) return;
    const timer = setTimeout(() => actions.change({ debouncedSearch: searchText }), SEARCH_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [searchText, debouncedSearch, actions]);

  const active = [state.mediaTypeFilter !== 'all', state.favoritesOnly, state.minRating > 0, state.pickFlagFilter];
  return { ...state, ...actions, activeFilterCount: active.filter(Boolean).length };
}
