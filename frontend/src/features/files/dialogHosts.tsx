import { useState } from 'react';
import { useShell, type LayerProps } from '@/shell/ShellContext';
import { DeleteDialog } from './DeleteDialog';
import { MoveDialog } from './MoveDialog';

export function MoveDialogHost({ onClose }: LayerProps<'moveDialog'>) {
  const { selection, library, grid } = useShell();
  // The dialog keeps what it was opened on: moved assets leave the grid and the selection while it is still open.
  const [items] = useState(selection.checkedAssets);

  function showMoved() {
    selection.clearChecked();
    void library.reloadLibrary();
    grid.loadAssets();
  }

  return <MoveDialog items={items} roots={library.orderedRoots} onMoved={showMoved} onClose={onClose} />;
}

export function DeleteDialogHost({ layer, onClose }: LayerProps<'deleteDialog'>) {
  const { actions } = useShell();
  return <DeleteDialog items={layer.items} onDeleted={actions.onDeleted} onClose={onClose} />;
}
