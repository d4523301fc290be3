import { useShell, type LayerProps } from '@/shell/ShellContext';
import { DuplicatesModal } from './DuplicatesModal';

export function DuplicatesHost({ layer, onClose }: LayerProps<'duplicates'>) {
  const { layers, library, actions } = useShell();
  return (
    <DuplicatesModal
      deletedIds={layer.deletedIds}
      roots={library.orderedRoots}
      onClose={onClose}
      onRequestDelete={(items) => layers.open('deleteDialog', { items })}
      onArchiveAssets={(ids) => actions.setArchived(ids, true)}
      onCompareItems={(items) => layers.open('compare', { items })}
    />
  );
}
