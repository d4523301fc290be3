import { commandClient } from '@/client/commandClient';
import { ignoreFailure } from '@/ui/useRequest';
import { writeLocalOrder, type OrderName } from '../state/localStore';
import type { ShellState } from '../state/useShellState';

/** The library as a whole: its drives, its jobs and the user's arrangement of it. */
export function libraryActions({ library, grid, progress, applySettings, reportError }: ShellState) {
  /** Reloads the lists, and the grid from its start. */
  async function reloadAll() {
    grid.loadAssets();
    await library.reloadLibrary();
  }

  function storeOrder(name: OrderName, ids: number[]) {
    writeLocalOrder(name, ids);
    applySettings((settings) => ({ ...settings, [name]: ids }), false);
  }

  return {
    reloadAll,
    rescanAll: () => commandClient.triggerScan().catch(ignoreFailure),
    refreshVolumes: () =>
      commandClient.refreshVolumes().then((roots) => {
        library.updateRoots(() => roots);
        return reloadAll();
      }, reportError),

    toggleScanPause: (reportErrors = true) =>
      progress
        .load('scanProgress', commandClient.setScanPaused(!progress.get('scanProgress').is_paused))
        .catch(reportErrors ? reportError : ignoreFailure),
    toggleAiPause: () =>
      progress.load('aiJob', commandClient.setAiPaused(!progress.get('aiJob').is_paused)).catch(reportError),

    reorderRoots: (ids: number[]) => storeOrder('root_order', ids),
    reorderAlbums: (ids: number[]) => storeOrder('album_order', ids),
    toggleTimelineRoot(rootId: number) {
      const toggled = (ids: number[]) => (ids.includes(rootId) ? ids.filter((id) => id !== rootId) : [...ids, rootId]);
      applySettings((old) => ({ ...old, excluded_timeline_roots: toggled(old.excluded_timeline_roots) }), false);
    },
  };
}
