import { useEffect, useRef, useState } from 'react';
import { useStableCallback } from '@/ui/useStableCallback';

/** The main column prefers this property of the root element to the saved colour. */
const PREVIEW_PROPERTY = '--canvas-bg';
const SAVE_DELAY_MS = 160;

/** Null is the theme's own canvas. */
type Color = string | null;

function preview(color: Color) {
  const { style } = document.documentElement;
  if (color) style.setProperty(PREVIEW_PROPERTY, color);
  else style.removeProperty(PREVIEW_PROPERTY);
}

/** The canvas colour, which the workspace shows at once, even while its saving waits for the picker to rest. */
export function useCanvasColor(saved: Color, onSave: (color: Color) => void) {
  const [shown, setShown] = useState(saved);
  const [lastSaved, setLastSaved] = useState(saved);
  if (saved !== lastSaved) {
    setLastSaved(saved);
    setShown(saved);
  }

  const pending = useRef<{ color: Color; timer: number } | null>(null);

  const savePending = useStableCallback(() => {
    if (!pending.current) return;
    const { color, timer } = pending.current;
    pending.current = null;
    clearTimeout(timer);
    onSave(color);
  });

  function pick(color: Color) {
    setShown(color);
    preview(color);
    clearTimeout(pending.current?.timer);
    pending.current = { color, timer: window.setTimeout(savePending, SAVE_DELAY_MS) };
  }

  function choose(color: Color) {
    pick(color);
    savePending();
  }

  useEffect(
    () => () => {
      savePending();
      preview(null);
    },
    [savePending],
  );

  return { shown, pick, choose };
}

export type CanvasColor = ReturnType<typeof useCanvasColor>;
