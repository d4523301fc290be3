import { commandClient } from '@/client/commandClient';
import type { ShellState } from '../state/useShellState';

/** Albums and archive folders, and filing the checked assets in them. */
export function organiseActions({ grid, selection, navigation, library, reportError }: ShellState) {
  const { currentAlbumId } = navigation;

  /** Reloads the lists after `work`, or shows its failure. */
  const thenReload = (work: Promise<unknown>) => work.then(library.reloadLibrary, reportError);

  /** Sends all checked ids, also those of assets that are not loaded, and unchecks them on success. */
  async function withChecked(work: (ids: number[]) => Promise<void>) {
    if (selection.checkedIds.size > 0) await thenReload(work([...selection.checkedIds]).then(selection.clearChecked));
  }

  async function removeFromAlbum(albumId: number, ids: number[]) {
    await commandClient.removeAssetsFromAlbum(albumId, ids);
    grid.removeItems(new Set(ids), ids.length);
  }

  return {
    moveAlbum: (id: number, parentId: number | null) => thenReload(commandClient.moveAlbum(id, parentId)),
    deleteAlbum: (id: number) => thenReload(commandClient.deleteAlbum(id).then(() => navigation.forgetAlbum(id))),
    /** Rejects on a failure, which its dialog shows. */
    createArchiveFolder: (name: string, parentId: number | null) =>
      commandClient.createArchiveFolder(name, parentId).then(library.reloadLibrary),
    moveArchiveFolder: (id: number, parentId: number | null) =>
      thenReload(commandClient.moveArchiveFolder(id, parentId)),
    deleteArchiveFolder: (id: number) =>
      thenReload(commandClient.deleteArchiveFolder(id).then(() => navigation.forgetArchiveFolder(id))),

    assignSelectionToArchiveFolder: (folderId: number | null) =>
      withChecked(async (ids) => {
        await commandClient.assignAssetsToArchiveFolder(ids, folderId);
        grid.loadAssets();
      }),

    addSelectionToAlbum: (albumId: number) =>
      withChecked(async (ids) => {
        await commandClient.addAssetsToAlbum(albumId, ids);
        if (albumId === currentAlbumId) grid.loadAssets();
      }),

    async moveSelectionToAlbum(albumId: number) {
      if (currentAlbumId === null || currentAlbumId === albumId) return;
      await withChecked(async (ids) => {
        await commandClient.addAssetsToAlbum(albumId, ids);
        await removeFromAlbum(currentAlbumId, ids);
      });
    },

    async removeSelectionFromAlbum() {
      if (currentAlbumId !== null) await withChecked((ids) => removeFromAlbum(currentAlbumId, ids));
    },
  };
}
