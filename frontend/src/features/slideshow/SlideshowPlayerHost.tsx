import { useShell, type LayerProps } from '@/shell/ShellContext';
import { SlideshowPlayer } from './SlideshowPlayer';

export function SlideshowPlayerHost({ layer, onClose }: LayerProps<'slideshow'>) {
  const { slideshowConfig, actions } = useShell();
  return (
    <SlideshowPlayer
      items={layer.items}
      config={slideshowConfig}
      onClose={onClose}
      onSetRating={actions.setRating}
      onToggleFavorite={actions.toggleFavorite}
    />
  );
}
