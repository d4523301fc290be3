import { useRef, useState, type MouseEvent } from 'react';
import { clamp } from '@/ui/clamp';

export const MAX_ZOOM = 5;
const FITTED_UP_TO = 1.01;
const WHEEL_STEP = 1.15;
const KEY_STEP = 1.25;
const BUTTON_STEP = 1.35;

/** In screen pixels. */
export interface Offset {
  x: number;
  y: number;
}

interface View {
  zoom: number;
  shared: Offset;
  /** By asset id. They count only while the panels are not synchronised. */
  own: Record<number, Offset>;
}

const FITTED: View = { zoom: 1, shared: { x: 0, y: 0 }, own: {} };

function scaled(view: View, factor: number, decimals = 2): View {
  return { ...view, zoom: Number(clamp(view.zoom * factor, 1, MAX_ZOOM).toFixed(decimals)) };
}

const centredIfFitted = (view: View): View => (view.zoom <= FITTED_UP_TO ? { ...FITTED, zoom: view.zoom } : view);

/** The zoom that all panels share, and their panning. */
export function useCompareView() {
  const [view, setView] = useState(FITTED);
  const [synchronised, setSynchronised] = useState(true);
  /** `origin` is where the pointer would be at an offset of 0. Without a panel, the shared offset moves. */
  const drag = useRef<{ panelId: number | null; origin: Offset } | null>(null);

  const isZoomed = view.zoom > FITTED_UP_TO;
  const offsetOf = (panelId: number) => (synchronised ? view.shared : (view.own[panelId] ?? view.shared));
  const fit = () => setView(FITTED);

  return {
    zoom: view.zoom,
    isZoomed,
    synchronised,
    offsetOf,
    fit,
    toggleSynchronised: () => setSynchronised(!synchronised),
    zoomTo: (zoom: number) => setView((old) => ({ ...old, zoom })),
    zoomIn: () => setView((old) => scaled(old, BUTTON_STEP)),
    zoomOut: () => setView((old) => centredIfFitted(scaled(old, 1 / BUTTON_STEP))),
    zoomByWheel({ deltaY }: { deltaY: number }) {
      if (deltaY !== 0) setView((old) => centredIfFitted(scaled(old, deltaY < 0 ? WHEEL_STEP : 1 / WHEEL_STEP, 3)));
    },
    zoomByKey(key: string) {
      if (key === '+' || key === '=') setView((old) => scaled(old, KEY_STEP));
      else if (key === '-') setView((old) => scaled(old, 1 / KEY_STEP));
      else if (key === '0') fit();
    },
    startDrag(panelId: number, { button, clientX, clientY }: MouseEvent) {
      if (button !== 0 || !isZoomed) return;
      const { x, y } = offsetOf(panelId);
      drag.current = { panelId: synchronised ? null : panelId, origin: { x: clientX - x, y: clientY - y } };
    },
    continueDrag({ clientX, clientY }: MouseEvent) {
      if (!drag.current) return;
      const { panelId, origin } = drag.current;
      const offset = { x: clientX - origin.x, y: clientY - origin.y };
      setView((old) =>
        panelId === null ? { ...old, shared: offset } : { ...old, own: { ...old.own, [panelId]: offset } },
      );
    },
    endDrag() {
      drag.current = null;
    },
  };
}

export type CompareView = ReturnType<typeof useCompareView>;
