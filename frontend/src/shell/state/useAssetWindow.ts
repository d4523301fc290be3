import { useLayoutEffect, useState } from 'react';
import { AssetWindow, INITIAL_WINDOW } from './assetWindow';
import type { GridQuery } from './gridQuery';
import type { PendingReloads } from './pendingReloads';
import type { ReportError } from './useErrorBanner';

/** The assets of the grid, loaded anew whenever `query` changes. Null, outside the grid views, keeps them as they are. */
export function useAssetWindow(query: GridQuery | null, reportError: ReportError, reloads: PendingReloads) {
  const [state, setState] = useState(INITIAL_WINDOW);
  const [assetWindow] = useState(() => new AssetWindow(setState, reportError, () => reloads.begin('grid')));
  const { show, loadAssets, jumpTo, loadMore, loadPrevious, refresh, updateItems, removeItems } = assetWindow;

  // Before the paint, so that the back end works while the page is being drawn.
  useLayoutEffect(() => {
    if (query) show(query);
  });

  const isSemantic = query?.semanticText != null;
  return { ...state, isSemantic, loadAssets, jumpTo, loadMore, loadPrevious, refresh, updateItems, removeItems };
}

export type Grid = ReturnType<typeof useAssetWindow>;
