import { commandClient } from '@/client/commandClient';
import { useProgress, useShell, type LayerProps } from '@/shell/ShellContext';
import { IDLE_EXPORT_PROGRESS, IDLE_SLIDESHOW_EXPORT } from '@/shell/state/progressStore';
import { ignoreFailure } from '@/ui/useRequest';
import { ExportModal } from './ExportModal';

export function ExportHost({ layer, onClose }: LayerProps<'exportDialog'>) {
  const { progress, slideshowConfig } = useShell();
  const exportProgress = useProgress('exportProgress');
  const slideshowProgress = useProgress('slideshowExport');

  // An outcome that has been seen must not greet the next export.
  function close() {
    if (!exportProgress.is_exporting) progress.set('exportProgress', IDLE_EXPORT_PROGRESS);
    if (!slideshowProgress.is_exporting) progress.set('slideshowExport', IDLE_SLIDESHOW_EXPORT);
    onClose();
  }

  return (
    <ExportModal
      items={layer.items}
      initialMode={layer.initialMode}
      progress={exportProgress}
      slideshowConfig={slideshowConfig}
      slideshowProgress={slideshowProgress}
      onCancel={() => commandClient.cancelExport().catch(ignoreFailure)}
      onCancelSlideshow={() => commandClient.cancelSlideshowExport().catch(ignoreFailure)}
      onClose={close}
    />
  );
}
