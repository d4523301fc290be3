import { useShell, type LayerProps } from '@/shell/ShellContext';
import { CompareModal } from './CompareModal';

export function CompareHost({ layer, onClose }: LayerProps<'compare'>) {
  const { layers, actions } = useShell();
  return (
    <CompareModal
      items={layer.items}
      onClose={onClose}
      onSetRating={actions.setRating}
      onToggleFavorite={actions.toggleFavorite}
      onSetPickFlag={actions.setPickFlag}
      onRequestDelete={(item) => layers.open('deleteDialog', { items: [item] })}
    />
  );
}
