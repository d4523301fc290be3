import { useEffect } from 'react';
import { commandClient } from '@/client/commandClient';
import { ignoreFailure } from '@/ui/useRequest';
import type { SlideshowConfig } from './slideshowConfig';

/** Fills the chosen display while the player is open: with the window, or failing that with the page. */
export function useFullscreen({ fullscreen, monitorIndex }: SlideshowConfig) {
  useEffect(() => {
    if (!fullscreen) return;
    let wanted = true;
    commandClient
      .setSlideshowFullscreen(monitorIndex, true)
      .catch(() => (wanted ? document.documentElement.requestFullscreen() : undefined))
      .catch(ignoreFailure);
    return () => {
      wanted = false;
      commandClient.setSlideshowFullscreen(null, false).catch(ignoreFailure);
      if (document.fullscreenElement) document.exitFullscreen().catch(ignoreFailure);
    };
  }, [fullscreen, monitorIndex]);
}
