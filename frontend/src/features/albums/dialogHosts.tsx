import type { Album } from '@/client/records';
import { useShell, type LayerProps } from '@/shell/ShellContext';
import { AlbumDialog } from './AlbumDialog';
import { ArchiveFolderDialog } from './ArchiveFolderDialog';

export function AlbumDialogHost({ layer, onClose }: LayerProps<'albumDialog'>) {
  const { library, selection, navigation } = useShell();

  async function showAlbum(album: Album) {
    onClose();
    await library.reloadLibrary();
    if (!album.is_folder) navigation.selectAlbum(album.id);
  }

  return (
    <AlbumDialog
      tags={library.tags}
      roots={library.roots}
      albums={library.orderedAlbums}
      initialParentId={layer.initialParentId}
      preselectedAssetIds={[...selection.checkedIds]}
      onCreated={showAlbum}
      onClose={onClose}
    />
  );
}

export function ArchiveFolderDialogHost({ layer, onClose }: LayerProps<'archiveFolderDialog'>) {
  const { library, actions } = useShell();
  return (
    <ArchiveFolderDialog
      folders={library.archiveFolders}
      initialParentId={layer.initialParentId}
      onCreate={actions.createArchiveFolder}
      onClose={onClose}
    />
  );
}
