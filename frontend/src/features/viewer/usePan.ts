import { useRef, useState, type MouseEvent } from 'react';
import { useDrag } from './useDrag';
import type { Zoom } from './useZoom';

const LEFT_BUTTON = 0;
const MIDDLE_BUTTON = 1;
/** A press that moves no farther than this is a click. */
const CLICK_PIXELS = 4;
const CONTROLS = 'button, input, [data-face-ui]';

/** Drags a zoomed picture about. The `listeners` belong on the scrolling area. */
export function usePan(zoom: Zoom, cropMode: boolean) {
  const [panning, setPanning] = useState(false);
  const panned = useRef(false);
  const drag = useDrag();

  function onMouseDown(press: MouseEvent<HTMLElement>) {
    const pans = press.button === MIDDLE_BUTTON || (press.button === LEFT_BUTTON && !cropMode);
    if (!zoom.zoomed || !pans || (press.target as Element).closest(CONTROLS)) return;
    if (press.button === MIDDLE_BUTTON) press.preventDefault();
    zoom.stop();

    const area = press.currentTarget;
    const { scrollLeft, scrollTop } = area;
    drag(
      (move) => {
        const [dx, dy] = [move.clientX - press.clientX, move.clientY - press.clientY];
        if (!panned.current && Math.hypot(dx, dy) <= CLICK_PIXELS) return;
        panned.current = true;
        setPanning(true);
        area.scrollTo(scrollLeft - dx, scrollTop - dy);
      },
      () => {
        setPanning(false);
        // The release is followed by a click, which must still find the flag.
        setTimeout(() => (panned.current = false));
      },
    );
  }

  const onClickCapture = (click: MouseEvent) => panned.current && click.stopPropagation();
  return { panning, listeners: { onMouseDown, onClickCapture } };
}
