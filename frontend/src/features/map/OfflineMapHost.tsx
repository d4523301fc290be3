import { useState } from 'react';
import type { Asset } from '@/client/records';
import { useShell } from '@/shell/ShellContext';
import { useStableCallbacks } from '@/ui/useStableCallback';
import { OfflineMapView } from './OfflineMapView';

export function OfflineMapHost() {
  const { settings, features, library, navigation, selection, lightbox, layers } = useShell();

  // Every reload of the library brings new statistics. A hidden map catches up when it is shown again.
  const [statsSeen, setStatsSeen] = useState(library.stats);
  if (navigation.activeView === 'map' && statsSeen !== library.stats) setStatsSeen(library.stats);

  const { onStartLocationSlideshow, ...callbacks } = useStableCallbacks({
    onSelectAsset: (asset: Asset) => selection.focusAsset(asset.id),
    onOpenLightbox: lightbox.openOnList,
    onStartLocationSlideshow: (source: Asset[]) => layers.open('slideshowStudio', { source }),
  });
  return (
    <OfflineMapView
      theme={settings.theme}
      refreshKey={statsSeen}
      onStartLocationSlideshow={features.slideshow_studio ? onStartLocationSlideshow : undefined}
      {...callbacks}
    />
  );
}
