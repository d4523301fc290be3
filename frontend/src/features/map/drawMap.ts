import { fillDot, strokePath } from './canvas';
import { traceBorders, traceLand } from './traceWorld';
import { isOnMap, pixelOf, visibleRange, type Viewport } from './viewport';
import { WORLD_CITIES } from './worldCities';
import type { WorldGeometry } from './worldGeo';

const LIGHT = {
  seaInner: '#dcebf8',
  seaOuter: '#c5dced',
  graticule: 'rgba(71,115,160,0.18)',
  land: '#f6f4ee',
  landShadow: 'rgba(30,58,95,0.12)' as string | null,
  coast: '#7e95ad',
  border: 'rgba(100,116,139,0.42)',
  cityDot: '#475569',
  cityHalo: 'rgba(246,244,238,0.9)',
  cityName: '#334155',
};

const DARK: Palette = {
  seaInner: '#102038',
  seaOuter: '#08101d',
  graticule: 'rgba(100,145,200,0.14)',
  land: '#1e2c42',
  landShadow: null,
  coast: '#5b79a6',
  border: 'rgba(148,163,184,0.28)',
  cityDot: '#94a3b8',
  cityHalo: 'rgba(12,18,30,0.85)',
  cityName: '#cbd5e1',
};

type Palette = typeof LIGHT;
type Layer = (context: CanvasRenderingContext2D, port: Viewport, palette: Palette) => void;

const BOLD_LINES_ZOOM = 8;
/** How much smaller than the bitmap the land's shadow is drawn. */
const SHADOW_SHRINK = 4;
/** In the shadow's own pixels. */
const SHADOW_MARGIN = 2;
const MIN_LAND_PIXELS = 0.6;
const LAST_PARALLEL = 80;
const FONT_FAMILY = '"Inter", system-ui, sans-serif';

const drawSea: Layer = (context, { width, height }, palette) => {
  const outerRadius = 0.78 * Math.max(width, height);
  const sea = context.createRadialGradient(width / 2, height * 0.42, 20, width / 2, height / 2, outerRadius);
  sea.addColorStop(0, palette.seaInner);
  sea.addColorStop(1, palette.seaOuter);
  context.fillStyle = sea;
  context.fillRect(0, 0, width, height);
};

function graticuleStep(zoom: number): number {
  if (zoom >= 24) return 2;
  if (zoom >= 10) return 5;
  return zoom >= 4 ? 10 : 30;
}

/** The multiples of `step` that cover `min` to `max`, up to `limit` either side of 0. */
function graticuleDegrees(min: number, max: number, step: number, limit: number): number[] {
  const degrees = [];
  for (let degree = Math.floor(min / step) * step; degree <= max + step; degree += step) degrees.push(degree);
  return degrees.filter((degree) => Math.abs(degree) <= limit);
}

const drawGraticule: Layer = (context, port, palette) => {
  const { minLat, maxLat, minLon, maxLon } = visibleRange(port);
  const step = graticuleStep(port.zoom);
  context.beginPath();
  for (const lon of graticuleDegrees(minLon, maxLon, step, 180)) {
    const { x } = pixelOf(port, { lat: 0, lon });
    context.moveTo(x, 0);
    context.lineTo(x, port.height);
  }
  for (const lat of graticuleDegrees(minLat, maxLat, step, LAST_PARALLEL)) {
    const { y } = pixelOf(port, { lat, lon: 0 });
    context.moveTo(0, y);
    context.lineTo(port.width, y);
  }
  context.setLineDash([3, 5]);
  strokePath(context, palette.graticule, 1);
  context.setLineDash([]);
};

let silhouette: HTMLCanvasElement | undefined;

/**
 * A soft shadow of the land, one bitmap pixel down, as a canvas shadow with a blur of 4 would draw it. The web view
 * blurred such a shadow of all the land on every frame, and that took as long as the rest of the land together. The
 * silhouette is drawn at a quarter of the bitmap's size instead, and enlarging it smoothly spreads each coast over the
 * same few pixels.
 */
function drawLandShadow(context: CanvasRenderingContext2D, port: Viewport, colour: string, world: WorldGeometry) {
  const bitmapPixel = port.width / context.canvas.width;
  const scale = 1 / (bitmapPixel * SHADOW_SHRINK);
  // The silhouette reaches a little beyond the map on every side, so that land just outside it casts its shadow in.
  const width = port.width * scale + 2 * SHADOW_MARGIN;
  const height = port.height * scale + 2 * SHADOW_MARGIN;
  const size = { width: Math.ceil(width), height: Math.ceil(height) };
  silhouette ??= document.createElement('canvas');
  if (silhouette.width !== size.width || silhouette.height !== size.height) Object.assign(silhouette, size);
  const shape = silhouette.getContext('2d')!;
  shape.clearRect(0, 0, size.width, size.height);
  const zoom = (port.zoom * port.width * scale) / width;
  traceLand(shape, { ...port, zoom, width, height }, MIN_LAND_PIXELS * scale, world);
  shape.fillStyle = colour;
  shape.fill('evenodd');
  const margin = SHADOW_MARGIN / scale;
  context.drawImage(silhouette, 0, 0, width, height, -margin, bitmapPixel - margin, width / scale, height / scale);
}

function drawLand(context: CanvasRenderingContext2D, port: Viewport, palette: Palette, world: WorldGeometry) {
  const bold = port.zoom >= BOLD_LINES_ZOOM;
  if (palette.landShadow) drawLandShadow(context, port, palette.landShadow, world);
  traceLand(context, port, MIN_LAND_PIXELS, world);
  context.fillStyle = palette.land;
  context.fill('evenodd');

  context.lineJoin = 'round';
  context.lineCap = 'round';
  strokePath(context, palette.coast, bold ? 1.15 : 0.95);
  traceBorders(context, port, world);
  strokePath(context, palette.border, bold ? 1 : 0.75);
}

const drawCities: Layer = (context, port, palette) => {
  context.textBaseline = 'middle';
  context.strokeStyle = palette.cityHalo;
  context.lineWidth = 3;
  for (const city of WORLD_CITIES) {
    const at = pixelOf(port, city);
    if (city.minZoom > port.zoom || !isOnMap(port, at, 60, 20)) continue;
    const prominent = city.tier === 1;
    fillDot(context, at, prominent ? 2.6 : 2, palette.cityDot);
    context.font = `${prominent ? '600 11.5px' : '500 10.5px'} ${FONT_FAMILY}`;
    context.fillStyle = palette.cityName;
    context.strokeText(city.name, at.x + 6.5, at.y + 0.5);
    context.fillText(city.name, at.x + 6.5, at.y + 0.5);
  }
};

/** Without the world's geometry, which arrives a moment after the map opens, the sea and the cities. */
export function drawMap(context: CanvasRenderingContext2D, port: Viewport, dark: boolean, world?: WorldGeometry) {
  const palette = dark ? DARK : LIGHT;
  drawSea(context, port, palette);
  drawGraticule(context, port, palette);
  if (world) drawLand(context, port, palette, world);
  drawCities(context, port, palette);
}
