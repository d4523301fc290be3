import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { clamp } from '@/ui/clamp';
import { useStableCallbacks } from '@/ui/useStableCallback';
import { easeTowards, fitInto, pointIn, wheelTarget, type Point, type Pointer, type Size } from './geometry';

const ZOOMED_ABOVE = 1.005;
const ZOOM_STEP = 1.35;
const LEAST_CHANGE = 0.0005;
const FIRST_FRAME_SECONDS = 1 / 60;

/** A point of the picture, and where it must appear, in pixels from the area's corner. */
interface Anchor extends Point {
  viewX: number;
  viewY: number;
}

/** Without a pointer, the centre of the area. */
function anchorAt(area: HTMLElement, frame: HTMLElement, pointer?: Pointer): Anchor {
  const { left, top, width, height } = area.getBoundingClientRect();
  const at = pointer ?? { clientX: left + width / 2, clientY: top + height / 2 };
  return { ...pointIn(frame.getBoundingClientRect(), at), viewX: at.clientX - left, viewY: at.clientY - top };
}

/** Scroll bars are counted in, so that their coming and going does not change the fit. */
function useOuterSize(element: HTMLElement | null): Size {
  const [size, setSize] = useState({ w: 0, h: 0 });
  useLayoutEffect(() => {
    if (!element) return;
    const measure = () => setSize({ w: element.offsetWidth, h: element.offsetHeight });
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    measure();
    return () => observer.disconnect();
  }, [element]);
  return size;
}

/**
 * Zooms the `frame`, which holds a picture of this size, inside the scrolling `area`. A change of `resetKey` goes back
 * to the fit.
 */
export function useZoom(picture: Size | undefined, resetKey: unknown) {
  const [area, setArea] = useState<HTMLElement | null>(null);
  const [frame, setFrame] = useState<HTMLElement | null>(null);
  const [view, setView] = useState<{ zoom: number; anchor?: Anchor; resetKey: unknown }>({ zoom: 1, resetKey });
  if (view.resetKey !== resetKey) setView({ zoom: 1, resetKey });
  const glide = useRef<{ target: number; anchor: Anchor; request?: number }>(null);

  const areaSize = useOuterSize(area);
  const fit = picture && fitInto(areaSize, picture);
  const { maxZoom = 1, closeUp = 1 } = fit ?? {};
  const { zoom } = view;
  const zoomed = zoom > ZOOMED_ABOVE;

  function glideOn(from: number, lastTime?: number) {
    const gesture = glide.current!;
    gesture.request = requestAnimationFrame((time) => {
      const next = easeTowards(from, gesture.target, lastTime ? (time - lastTime) / 1000 : FIRST_FRAME_SECONDS);
      setView({ zoom: next, anchor: gesture.anchor, resetKey });
      if (next === gesture.target) glide.current = null;
      else glideOn(next, time);
    });
  }

  const { stop, onWheel } = useStableCallbacks({
    stop() {
      cancelAnimationFrame(glide.current?.request ?? 0);
      glide.current = null;
    },
    onWheel(event: WheelEvent) {
      if (!area || !frame) return;
      event.preventDefault();
      const running = glide.current;
      const target = wheelTarget(event, running?.target ?? zoom, maxZoom);
      if (target === null || (!running && Math.abs(target - zoom) < LEAST_CHANGE)) return;
      glide.current = Object.assign(running ?? {}, { target, anchor: anchorAt(area, frame, event) });
      if (!running) glideOn(zoom);
    },
  });

  function zoomTo(target: number, pointer?: Pointer) {
    stop();
    if (area && frame) setView({ zoom: clamp(target, 1, maxZoom), anchor: anchorAt(area, frame, pointer), resetKey });
  }

  useLayoutEffect(() => stop, [resetKey, stop]);

  // React's own wheel listener is passive, and could not keep the area from scrolling.
  useEffect(() => {
    area?.addEventListener('wheel', onWheel, { passive: false });
    return () => area?.removeEventListener('wheel', onWheel);
  }, [area, onWheel]);

  useLayoutEffect(() => {
    if (!view.anchor || !area || !frame) return;
    const { x, y, viewX, viewY } = view.anchor;
    const left = frame.offsetLeft + x * frame.offsetWidth - viewX;
    area.scrollTo(Math.round(left), Math.round(frame.offsetTop + y * frame.offsetHeight - viewY));
  }, [view, area, frame]);

  return {
    area,
    setArea,
    frame,
    setFrame,
    factor: zoom,
    zoomed,
    canZoomIn: zoom < maxZoom - 0.01,
    /** The frame's size on the screen. */
    size: fit?.sizeAt(zoom),
    stop,
    zoomIn: () => zoomTo(zoom * ZOOM_STEP),
    zoomOut: () => zoomTo(zoom / ZOOM_STEP),
    /** Between the fit and a close-up of the point under the pointer. */
    toggle: (pointer?: Pointer) => (zoomed ? zoomTo(1) : zoomTo(closeUp, pointer)),
  };
}

export type Zoom = ReturnType<typeof useZoom>;
