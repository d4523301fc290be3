/** The keyboard belongs to the top one of the stacked layers: the main screen, viewers and dialogs. */

import { useEffect } from 'react';
import { useStableCallback } from './useStableCallback';

/** The stacking levels, which are also the z-indexes. Of two layers on one level, the later is on top. */
export const LEVEL = {
  screen: 0,
  dialog: 50,
  converter: 60,
  duplicates: 65,
  compare: 68,
  /** Export, date and GPS, contact sheet. */
  output: 70,
  delete: 75,
} as const;

type KeyHandler = (event: KeyboardEvent) => void;

interface Layer {
  level: number;
  handle: KeyHandler;
}

let layers: Layer[] = [];

// One listener for all layers: a key that closes the top layer must not go on to the one it uncovers.
const deliver: KeyHandler = (event) => layers.at(-1)?.handle(event);

function addLayer(layer: Layer): () => void {
  layers = [...layers, layer].sort((a, b) => a.level - b.level);
  window.addEventListener('keydown', deliver);
  return () => {
    layers = layers.filter((other) => other !== layer);
    if (layers.length === 0) window.removeEventListener('keydown', deliver);
  };
}

/** Whether a layer lies above the main screen, such as a viewer or a dialog. */
export function isLayerOpen(): boolean {
  return layers.some((layer) => layer.level > LEVEL.screen);
}

export function isTyping({ target }: KeyboardEvent): boolean {
  return target instanceof HTMLElement && (target.isContentEditable || target.matches('input, textarea, select'));
}

export function hasModifier(event: KeyboardEvent): boolean {
  return event.ctrlKey || event.metaKey || event.altKey;
}

/**
 * Makes the component a layer, whose `handler` gets the keys while no layer lies above it. Keys typed into a field
 * and keys with Ctrl, Meta or Alt are held back, except Escape; `everyKey` delivers those too.
 */
export function useLayerKeys(level: number, handler: KeyHandler, { everyKey = false } = {}) {
  const handle = useStableCallback((event: KeyboardEvent) => {
    if (everyKey || event.key === 'Escape' || !(isTyping(event) || hasModifier(event))) handler(event);
  });
  useEffect(() => addLayer({ level, handle }), [level, handle]);
}

/** While `active`, Escape calls `onEscape` and reaches no layer. For a menu or popover within a layer. */
export function useEscape(active: boolean, onEscape: () => void) {
  const escape = useStableCallback(onEscape);
  useEffect(() => {
    if (!active) return;
    const intercept: KeyHandler = (event) => {
      if (event.key !== 'Escape') return;
      event.stopImmediatePropagation();
      escape();
    };
    window.addEventListener('keydown', intercept, true);
    return () => window.removeEventListener('keydown', intercept, true);
  }, [active, escape]);
}
