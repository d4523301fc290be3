/** Begins canvas paths of what is visible of the world. The caller fills or strokes them. */

import { scaleOf, visibleBox, type Viewport } from './viewport';
import type { Box, Line, WorldGeometry } from './worldGeo';

/** In the unit square, around the visible part. */
const MARGIN = 0.02;

/** In pixels. Seen from afar, most of the atlas's points lie closer together than this, and only cost time. */
const MIN_STEP = 1;

function inView<Shape extends Box>(shapes: Shape[], port: Viewport): Shape[] {
  const { minX, maxX, minY, maxY } = visibleBox(port);
  return shapes.filter(
    (shape) =>
      shape.maxX >= minX - MARGIN &&
      shape.minX <= maxX + MARGIN &&
      shape.maxY >= minY - MARGIN &&
      shape.minY <= maxY + MARGIN,
  );
}

function traceLine(context: CanvasRenderingContext2D, port: Viewport, { pts }: Line) {
  const scale = scaleOf(port);
  const left = port.width / 2 - port.x * scale;
  const top = port.height / 2 - port.y * scale;
  let [lastX, lastY] = [pts[0]! * scale + left, pts[1]! * scale + top];
  context.moveTo(lastX, lastY);
  for (let at = 2; at < pts.length; at += 2) {
    const x = pts[at]! * scale + left;
    const y = pts[at + 1]! * scale + top;
    const isEnd = at === pts.length - 2;
    if (!isEnd && Math.abs(x - lastX) < MIN_STEP && Math.abs(y - lastY) < MIN_STEP) continue;
    context.lineTo(x, y);
    lastX = x;
    lastY = y;
  }
}

/** Leaves out islands of less than `minPixels` each way. Fill with the even-odd rule, so that lakes stay open. */
export function traceLand(
  context: CanvasRenderingContext2D,
  port: Viewport,
  minPixels: number,
  { landPolygons }: WorldGeometry,
) {
  const minExtent = minPixels / scaleOf(port);
  context.beginPath();
  for (const land of inView(landPolygons, port)) {
    if (land.maxX - land.minX < minExtent && land.maxY - land.minY < minExtent) continue;
    for (const ring of land.rings) {
      traceLine(context, port, ring);
      context.closePath();
    }
  }
}

export function traceBorders(context: CanvasRenderingContext2D, port: Viewport, { borderLines }: WorldGeometry) {
  context.beginPath();
  for (const border of inView(borderLines, port)) traceLine(context, port, border);
}
