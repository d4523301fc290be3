/** The arithmetic of zooming. A zoom of 1 fits the picture into the viewport. */

import { clamp } from '@/ui/clamp';

export interface Size {
  w: number;
  h: number;
}

/** Points and rectangles are in fractions of the picture. */
export interface Point {
  x: number;
  y: number;
}

export type Rect = Point & Size;

export const WHOLE_PICTURE: Rect = { x: 0, y: 0, w: 1, h: 1 };

export type Pointer = Pick<MouseEvent, 'clientX' | 'clientY'>;

type Box = Pick<DOMRect, 'left' | 'top' | 'width' | 'height'>;

const AREA_MARGIN = 48;
const SMALLEST_VIEWPORT = 120;
const SMALLEST_VISIBLE_PART = 0.01;

/** By `WheelEvent.deltaMode`: pixels, lines, pages. */
const WHEEL_UNITS = [1, 33, 400];
const WHEEL_DELTA = { least: 0.25, most: 240 };
const ZOOM_PER_DELTA = 0.0014;
const SNAP_TO_FIT_BELOW = 1.015;

const EASING_PER_SECOND = 18;
const LONGEST_FRAME_SECONDS = 0.05;
const ARRIVED_WITHIN = 0.001;

/** How a picture sits in an area of this size. It is never enlarged to fit. */
export function fitInto(area: Size, picture: Size) {
  const room = (side: number) => Math.max(SMALLEST_VIEWPORT, side - AREA_MARGIN);
  const scale = Math.min(room(area.w) / picture.w, room(area.h) / picture.h, 1);
  const oneToOne = 1 / scale;
  const side = (length: number, zoom: number) => Math.max(1, Math.round(length * scale * zoom));
  return {
    maxZoom: Math.max(6, 4 * oneToOne),
    /** Where a click takes a fitted picture. */
    closeUp: oneToOne > 1.25 ? oneToOne : 2,
    sizeAt: (zoom: number): Size => ({ w: side(picture.w, zoom), h: side(picture.h, zoom) }),
  };
}

/** The zoom that a turn of the wheel asks for, or null for one too slight to count. */
export function wheelTarget(wheel: Pick<WheelEvent, 'deltaY' | 'deltaMode'>, base: number, maxZoom: number) {
  const delta = clamp(wheel.deltaY * (WHEEL_UNITS[wheel.deltaMode] ?? 1), -WHEEL_DELTA.most, WHEEL_DELTA.most);
  if (Math.abs(delta) < WHEEL_DELTA.least) return null;
  const target = clamp(base * Math.exp(-delta * ZOOM_PER_DELTA), 1, maxZoom);
  return delta > 0 && target < SNAP_TO_FIT_BELOW ? 1 : target;
}

/** One frame of the way to `target`. The last lands on it exactly. */
export function easeTowards(zoom: number, target: number, seconds: number): number {
  if (Math.abs(target - zoom) < ARRIVED_WITHIN) return target;
  return zoom + (target - zoom) * (1 - Math.exp(-Math.min(seconds, LONGEST_FRAME_SECONDS) * EASING_PER_SECOND));
}

/** The point of the picture under the pointer, or the nearest to it. */
export function pointIn(picture: Box, { clientX, clientY }: Pointer): Point {
  const fraction = (offset: number, length: number) => (length > 0 ? clamp(offset / length, 0, 1) : 0.5);
  return { x: fraction(clientX - picture.left, picture.width), y: fraction(clientY - picture.top, picture.height) };
}

/** The part of the picture that lies inside the area. */
export function visiblePart(picture: Box, area: Box): Rect {
  if (picture.width <= 0 || picture.height <= 0) return WHOLE_PICTURE;
  const from = pointIn(picture, { clientX: area.left, clientY: area.top });
  const to = pointIn(picture, { clientX: area.left + area.width, clientY: area.top + area.height });
  return {
    ...from,
    w: Math.max(SMALLEST_VISIBLE_PART, to.x - from.x),
    h: Math.max(SMALLEST_VISIBLE_PART, to.y - from.y),
  };
}
