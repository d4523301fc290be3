import { useEffect, useRef } from 'react';

let endRunningDrag: (() => void) | undefined;

/** Gives a function that follows the mouse from a press until its release. A new drag ends the one before it. */
export function useDrag() {
  const endOwnDrag = useRef<() => void>(undefined);
  useEffect(() => () => endOwnDrag.current?.(), []);

  return (onMove: (event: MouseEvent) => void, onEnd?: () => void) => {
    function end() {
      if (endRunningDrag !== end) return;
      endRunningDrag = undefined;
      window.removeEventListener('mousemove', onMove);
      window.removeEventListener('mouseup', end);
      onEnd?.();
    }
    endRunningDrag?.();
    endRunningDrag = endOwnDrag.current = end;
    window.addEventListener('mousemove', onMove);
    window.addEventListener('mouseup', end);
  };
}
