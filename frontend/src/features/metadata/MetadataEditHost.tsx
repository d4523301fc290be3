import { useShell, type LayerProps } from '@/shell/ShellContext';
import { MetadataEditModal } from './MetadataEditModal';

export function MetadataEditHost({ layer, onClose }: LayerProps<'metadataEdit'>) {
  const { library, details, grid } = useShell();

  function showChanges() {
    void library.reloadLibrary();
    details.refreshDetail();
    grid.refresh();
  }

  return <MetadataEditModal items={layer.items} onSaved={showChanges} onClose={onClose} />;
}
