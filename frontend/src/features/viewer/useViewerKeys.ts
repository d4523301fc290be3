import { LEVEL, useLayerKeys } from '@/ui/layerKeys';
import type { Viewer } from './useViewer';

export function useViewerKeys(viewer: Viewer) {
  const { asset, editor, faces } = viewer;

  function stepBack() {
    if (faces.selected) faces.deselect();
    else if (editor.cropMode) editor.toggleCrop();
    else if (editor.panelOpen) editor.togglePanel();
    else viewer.onClose();
  }

  function requestDelete(event: KeyboardEvent) {
    if (!viewer.onRequestDelete || !viewer.canDelete) return;
    event.preventDefault();
    viewer.onRequestDelete(asset);
  }

  const toggleFlag = (flag: string) => viewer.onSetPickFlag?.(asset.id, asset.pick_flag === flag ? null : flag);

  const keys: Record<string, (event: KeyboardEvent) => unknown> = {
    escape: stepBack,
    arrowleft: () => viewer.step(-1),
    arrowright: () => viewer.step(1),
    f: () => viewer.onToggleFavorite(asset.id),
    c: () => viewer.canEdit && editor.toggleCrop(),
    e: () => viewer.canEdit && editor.togglePanel(),
    t: () => faces.available && faces.toggle(),
    p: () => toggleFlag('pick'),
    x: () => toggleFlag('reject'),
    u: () => viewer.onSetPickFlag?.(asset.id, null),
    delete: requestDelete,
  };

  useLayerKeys(LEVEL.dialog, (event) => {
    if (viewer.suspendShortcuts) return;
    if (/^[0-5]$/.test(event.key)) viewer.onSetRating(asset.id, Number(event.key));
    else keys[event.key.toLowerCase()]?.(event);
  });
}
