import { hasModifier, isTyping, LEVEL, useLayerKeys } from '@/ui/layerKeys';
import type { ShellState } from './useShellState';

/** The keys of the main screen. They are off while a dialog or viewer is open, or is still being loaded. */
export function useShortcuts({ layers, panels, navigation, grid, selection }: ShellState) {
  function checkAll(event: KeyboardEvent) {
    if (!navigation.isGridView || grid.items.length === 0) return;
    event.preventDefault();
    selection.checkAllLoaded();
  }

  function requestDelete(event: KeyboardEvent) {
    const items =
      selection.checkedIds.size > 0
        ? selection.checkedAssets
        : grid.items.filter((item) => item.id === selection.selectedAssetId);
    if (!navigation.isGridView || items.length === 0) return;
    event.preventDefault();
    layers.open('deleteDialog', { items });
  }

  function onKey(event: KeyboardEvent) {
    if (layers.anyOpen || isTyping(event)) return;
    const key = event.key.toLowerCase();
    if (key === 'escape') selection.clearChecked();
    else if (key === 'a' && (event.ctrlKey || event.metaKey) && !event.altKey) checkAll(event);
    else if (key === 'i' && !hasModifier(event)) panels.toggle('details');
    else if (key === 'delete' && !hasModifier(event)) requestDelete(event);
  }

  useLayerKeys(LEVEL.screen, onKey, { everyKey: true });
}
