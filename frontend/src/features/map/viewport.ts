/** Which part of the world a map shows, and how gestures change that. */

import { clamp } from '@/ui/clamp';
import { latToY, limitLat, limitLon, lonToX, xToLon, yToLat, type Position } from './mercator';
import type { Box } from './worldGeo';

export interface Point {
  x: number;
  y: number;
}

export interface Size {
  width: number;
  height: number;
}

/** The centre, in the unit square. At zoom 1 the world is as wide as the map. */
export interface View extends Point {
  zoom: number;
}

export type Viewport = View & Size;

const MIN_CENTRE_Y = 0.05;
const MAX_CENTRE_Y = 0.95;
const WHEEL_FACTOR = 1.3;

export const CENTRE_OF_EUROPE: Position = { lat: 48.5, lon: 10.5 };

export const viewOf = ({ lat, lon }: Position, zoom: number): View => ({ x: lonToX(lon), y: latToY(lat), zoom });

/** Pixels per unit of the square. */
export const scaleOf = (port: Viewport) => port.width * port.zoom;

export function pixelOf(port: Viewport, { lat, lon }: Position): Point {
  return {
    x: (lonToX(lon) - port.x) * scaleOf(port) + port.width / 2,
    y: (latToY(lat) - port.y) * scaleOf(port) + port.height / 2,
  };
}

function pointAt(port: Viewport, pixel: Point): Point {
  return {
    x: port.x + (pixel.x - port.width / 2) / scaleOf(port),
    y: port.y + (pixel.y - port.height / 2) / scaleOf(port),
  };
}

/** Beyond the world's edge, the nearest position on it. */
export function positionAt(port: Viewport, pixel: Point): Position {
  const { x, y } = pointAt(port, pixel);
  return { lat: limitLat(yToLat(y)), lon: limitLon(xToLon(x)) };
}

/** Whether `pixel` lies on the map, or within a margin around it. */
export function isOnMap({ width, height }: Size, pixel: Point, marginX: number, marginY = marginX): boolean {
  return pixel.x >= -marginX && pixel.x <= width + marginX && pixel.y >= -marginY && pixel.y <= height + marginY;
}

export function visibleBox(port: Viewport): Box {
  const topLeft = pointAt(port, { x: 0, y: 0 });
  const bottomRight = pointAt(port, { x: port.width, y: port.height });
  return { minX: topLeft.x, maxX: bottomRight.x, minY: Math.max(0, topLeft.y), maxY: Math.min(1, bottomRight.y) };
}

/** The visible degrees, and the size of the cells in which positions are gathered into clusters. */
export function visibleRange(port: Viewport) {
  const northWest = positionAt(port, { x: 0, y: 0 });
  const southEast = positionAt(port, { x: port.width, y: port.height });
  return {
    minLat: southEast.lat,
    maxLat: northWest.lat,
    minLon: northWest.lon,
    maxLon: southEast.lon,
    gridDeg: clamp(30 / port.zoom, 0.005, 24),
  };
}

export type VisibleRange = ReturnType<typeof visibleRange>;

/** The view after the map was dragged by `travel` pixels. */
export function panned(port: Viewport, travel: Point): View {
  return {
    x: clamp(port.x - travel.x / scaleOf(port), 0, 1),
    y: clamp(port.y - travel.y / scaleOf(port), MIN_CENTRE_Y, MAX_CENTRE_Y),
    zoom: port.zoom,
  };
}

export const zoomedBy = (view: View, factor: number, maxZoom: number): View => ({
  ...view,
  zoom: clamp(view.zoom * factor, 1, maxZoom),
});

/** Zooms so that the point under `pixel` stays there. */
export function zoomedAt(port: Viewport, pixel: Point, factor: number, maxZoom: number): View {
  const { zoom } = zoomedBy(port, factor, maxZoom);
  if (zoom === port.zoom) return { x: port.x, y: port.y, zoom };
  const centredOnPixel = { ...port, ...pointAt(port, pixel), zoom };
  return panned(centredOnPixel, { x: pixel.x - port.width / 2, y: pixel.y - port.height / 2 });
}

export const wheelFactor = (deltaY: number) => (deltaY < 0 ? WHEEL_FACTOR : 1 / WHEEL_FACTOR);
