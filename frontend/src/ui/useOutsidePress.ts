import { useEffect, useRef } from 'react';
import { useStableCallback } from './useStableCallback';

/** While `active`, calls `onPress` for a pointer press outside the element that is given the returned ref. */
export function useOutsidePress<Inside extends HTMLElement = HTMLDivElement>(active: boolean, onPress: () => void) {
  const inside = useRef<Inside>(null);
  const press = useStableCallback(onPress);
  useEffect(() => {
    if (!active) return;
    const check = (event: PointerEvent) => {
      if (!(event.target instanceof Node && inside.current?.contains(event.target))) press();
    };
    window.addEventListener('pointerdown', check, true);
    return () => window.removeEventListener('pointerdown', check, true);
  }, [active, press]);
  return inside;
}
