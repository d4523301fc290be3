import { useEffect, useRef, useState } from 'react';
import { useStableCallback } from '@/ui/useStableCallback';

const HIDE_AFTER_MS = 3000;

/** The control bar shows for a while after `wake`, and for as long as the show is paused or the pointer is on it. */
export function useControlsVisibility(paused: boolean) {
  const [awake, setAwake] = useState(true);
  const [hovered, setHovered] = useState(false);
  const timer = useRef(0);

  const restartTimer = useStableCallback(() => {
    clearTimeout(timer.current);
    timer.current = window.setTimeout(() => setAwake(false), HIDE_AFTER_MS);
  });
  useEffect(() => {
    restartTimer();
    return () => clearTimeout(timer.current);
  }, [restartTimer]);

  function wake() {
    setAwake(true);
    restartTimer();
  }

  function hover(inside: boolean) {
    setHovered(inside);
    wake();
  }

  return { visible: awake || hovered || paused, wake, hover };
}
