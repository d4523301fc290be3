import { useShell } from '@/shell/ShellContext';
import { OnThisDayPanel } from './OnThisDayPanel';

export function OnThisDayHost() {
  const { features, library, navigation, selection, lightbox, layers, panels } = useShell();
  const shownRootId = navigation.activeView === 'folder' ? navigation.selectedRootId : null;
  return (
    <OnThisDayPanel
      refreshKey={library.stats?.total_assets ?? 0}
      rootIds={shownRootId === null ? library.timelineRootIds : [shownRootId]}
      onSelectAsset={(asset) => selection.focusAsset(asset.id)}
      onOpenLightbox={lightbox.openOnList}
      onStartSlideshow={features.slideshow_studio ? (source) => layers.open('slideshowStudio', { source }) : undefined}
      onClose={() => panels.close('memories')}
    />
  );
}
