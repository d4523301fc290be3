import { commandClient } from '@/client/commandClient';
import { useProgress, useShell, type LayerProps } from '@/shell/ShellContext';
import { ignoreFailure } from '@/ui/useRequest';
import { SlideshowConfigModal } from './SlideshowConfigModal';

export function SlideshowStudioHost({ layer: { source }, onClose }: LayerProps<'slideshowStudio'>) {
  const { grid, selection, layers, slideshowConfig, setSlideshowConfig } = useShell();
  return (
    <SlideshowConfigModal
      allItems={source ?? grid.items}
      selectedItems={source ? [] : selection.checkedAssets}
      config={slideshowConfig}
      exportProgress={useProgress('slideshowExport')}
      onChangeConfig={setSlideshowConfig}
      onStartSlideshow={(items) => {
        onClose();
        layers.open('slideshow', { items });
      }}
      onOpenMp4Export={(items) => {
        onClose();
        layers.open('exportDialog', { items, initialMode: 'mp4' });
      }}
      onCancelExport={() => void commandClient.cancelSlideshowExport().catch(ignoreFailure)}
      onClose={onClose}
    />
  );
}
