import { useEffect } from 'react';
import { listen } from '@/client/bridge';
import { commandClient } from '@/client/commandClient';
import { renewPictureUrls } from '@/client/urls';
import { ignoreFailure } from '@/ui/useRequest';
import { useStableCallback } from '@/ui/useStableCallback';
import type { ReloadedPart } from './pendingReloads';
import type { ShellState } from './useShellState';

const LIBRARY_DEBOUNCE_MS = 220;
const VOLUME_CHECK_SPACING_MS = 3000;

/** However often the result is called, one run of `work` is in flight and at most one waits. */
function oneAtATime(work: () => Promise<void>): () => Promise<void> {
  let running = false;
  let waiting = false;
  return async () => {
    waiting = true;
    if (running) return;
    running = true;
    while (waiting) {
      waiting = false;
      await work();
    }
    running = false;
  };
}

/** Loads the library and keeps the main screen in step with what the back end announces. */
export function useBackendEvents({ library, navigation, grid, details, progress, reloads }: ShellState) {
  const { reloadLibrary, refreshAi } = library;
  const refreshAssets = useStableCallback((pending: ReadonlySet<ReloadedPart>) => {
    // A scan announces changes all the time, and once more when it has ended.
    if (!progress.get('scanProgress').is_scanning) renewPictureUrls();
    if (pending.has('detail')) details.refreshDetail();
    if (pending.has('grid') && navigation.isGridView) grid.refresh();
  });

  useEffect(() => {
    const reloadLists = oneAtATime(reloadLibrary);
    let timer: number | undefined;

    function onLibraryUpdated() {
      reloads.announce();
      clearTimeout(timer);
      timer = window.setTimeout(() => {
        const pending = reloads.take();
        if (pending.has('lists')) void reloadLists();
        refreshAssets(pending);
      }, LIBRARY_DEBOUNCE_MS);
    }

    const subscriptions = [
      listen('library-updated', onLibraryUpdated),
      listen('ai-status-updated', oneAtATime(refreshAi)),
      listen('scan-progress', ({ payload }) => progress.set('scanProgress', payload)),
      listen('ai-job-progress', ({ payload }) => progress.set('aiJob', payload)),
      listen('convert-progress', ({ payload }) => progress.set('convertJobs', payload)),
      listen('export-progress', ({ payload }) => progress.set('exportProgress', payload)),
      listen('slideshow-export-progress', ({ payload }) => progress.set('slideshowExport', payload)),
    ];
    void reloadLists();
    return () => {
      clearTimeout(timer);
      subscriptions.forEach((unsubscribe) => unsubscribe());
    };
  }, [reloadLibrary, refreshAi, refreshAssets, progress, reloads]);
}

/** A drive may have come or gone while the user was elsewhere. A change comes back as `library-updated`. */
export function useVolumeCheckOnFocus() {
  useEffect(() => {
    let lastCheck = -Infinity;
    function check() {
      if (performance.now() - lastCheck < VOLUME_CHECK_SPACING_MS) return;
      lastCheck = performance.now();
      commandClient.syncVolumesIfChanged().catch(ignoreFailure);
    }
    window.addEventListener('focus', check);
    return () => window.removeEventListener('focus', check);
  }, []);
}
