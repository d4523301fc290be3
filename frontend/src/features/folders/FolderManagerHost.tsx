import { useProgress, useShell, type LayerProps } from '@/shell/ShellContext';
import { FolderManagerDialog } from './FolderManagerDialog';

export function FolderManagerHost({ onClose }: LayerProps<'folderManager'>) {
  const { library, actions } = useShell();
  return (
    <FolderManagerDialog
      roots={library.orderedRoots}
      scanProgress={useProgress('scanProgress')}
      onToggleScanPause={() => actions.toggleScanPause(false)}
      onChanged={actions.reloadAll}
      onClose={onClose}
    />
  );
}
