import { useEffect, useRef, type PointerEvent, type RefObject } from 'react';
import { useStableCallback } from '@/ui/useStableCallback';
import { wheelFactor, type Point, type Size } from './viewport';

/** A press that travels no further than this, in screen pixels, is a click. */
const CLICK_SLACK = 4;

/** All in the map's logical pixels. */
interface Gestures {
  onPan: (travel: Point) => void;
  onZoom: (factor: number, pixel: Point) => void;
  onClick?: (pixel: Point) => void;
}

interface Pointer {
  clientX: number;
  clientY: number;
}

/**
 * The mouse on a map of `size` that fills `frame`; spread the result on that element. Only a press on its canvas starts
 * a drag, not one on what lies over it.
 */
export function useMapGestures(frame: RefObject<HTMLElement | null>, size: Size, gestures: Gestures) {
  const press = useRef<{ start: Pointer; last: Point; isDrag: boolean } | null>(null);

  // The frame may stretch the map, and each axis differently.
  function pixelUnder({ clientX, clientY }: Pointer): Point {
    const shown = frame.current!.getBoundingClientRect();
    return {
      x: ((clientX - shown.left) * size.width) / shown.width,
      y: ((clientY - shown.top) * size.height) / shown.height,
    };
  }

  const onWheel = useStableCallback((event: WheelEvent) => {
    event.preventDefault();
    gestures.onZoom(wheelFactor(event.deltaY), pixelUnder(event));
  });

  // React's own wheel listener is passive, and could not keep the page from scrolling.
  useEffect(() => {
    const element = frame.current;
    element?.addEventListener('wheel', onWheel, { passive: false });
    return () => element?.removeEventListener('wheel', onWheel);
  }, [frame, onWheel]);

  return {
    onPointerDown(event: PointerEvent) {
      if (event.button !== 0 || !(event.target instanceof HTMLCanvasElement)) return;
      press.current = { start: event, last: pixelUnder(event), isDrag: false };
    },
    onPointerMove(event: PointerEvent) {
      if (!press.current) return;
      const { start, last, isDrag } = press.current;
      const pixel = pixelUnder(event);
      const travelled = Math.max(Math.abs(event.clientX - start.clientX), Math.abs(event.clientY - start.clientY));
      press.current = { start, last: pixel, isDrag: isDrag || travelled > CLICK_SLACK };
      gestures.onPan({ x: pixel.x - last.x, y: pixel.y - last.y });
    },
    onPointerUp(event: PointerEvent) {
      if (press.current && !press.current.isDrag) gestures.onClick?.(pixelUnder(event));
      press.current = null;
    },
    onPointerLeave() {
      press.current = null;
    },
  };
}
