import { useShell, type LayerProps } from '@/shell/ShellContext';
import { LightboxViewer } from './LightboxViewer';

export function LightboxHost({ layer, onClose }: LayerProps<'lightbox'>) {
  const { features, library, lightbox, layers, actions } = useShell();
  const { deleteDialog, exportDialog, converter } = layers.opened;
  return (
    <LightboxViewer
      items={lightbox.items}
      currentIndex={lightbox.index}
      initialVideoStartSec={layer.initialVideoStartSec}
      suspendShortcuts={Boolean(deleteDialog ?? exportDialog ?? converter)}
      archiveConverterEnabled={features.archive_converter}
      persons={library.persons}
      faceRecognitionEnabled={features.ai_face_recognition}
      onFacesChanged={library.refreshAi}
      onChangeIndex={lightbox.changeIndex}
      onClose={onClose}
      onSetRating={actions.setRating}
      onToggleFavorite={actions.toggleFavorite}
      onSetPickFlag={actions.setPickFlag}
      onRequestDelete={(asset) => layers.open('deleteDialog', { items: [asset] })}
      onOpenConverter={(asset) => layers.open('converter', { videos: [asset] })}
      onOpenExport={(items) => layers.open('exportDialog', { items, initialMode: 'mail' })}
    />
  );
}
