/** The world's land and borders, from the atlas carried in this module. Import it only from lazily loaded code. */

import { feature, mesh } from 'topojson-client';
import type { GeometryCollection, Topology } from 'topojson-specification';
import atlasText from 'world-atlas/countries-50m.json?raw';
import { latToY, lonToX, MAX_MERCATOR_LAT } from './mercator';
import { keepWorldGeometry, keptWorldGeometry } from './worldGeometry';

export interface Box {
  minX: number;
  maxX: number;
  minY: number;
  maxY: number;
}

export interface Line extends Box {
  /** x0, y0, x1, y1, … in the unit square. */
  pts: Float32Array;
}

export interface LandPolygon extends Box {
  rings: Line[];
}

export interface WorldGeometry {
  landPolygons: LandPolygon[];
  borderLines: Line[];
}

type Atlas = Topology<{ land: GeometryCollection; countries: GeometryCollection }>;
type LonLat = [lon: number, lat: number];

/** A ring round the globe that stays south of this only marks the pole. */
const POLE_RING_LAT = -84;

function unionOf(boxes: Box[]): Box {
  return boxes.reduce((union, box) => ({
    minX: Math.min(union.minX, box.minX),
    maxX: Math.max(union.maxX, box.maxX),
    minY: Math.min(union.minY, box.minY),
    maxY: Math.max(union.maxY, box.maxY),
  }));
}

/** In one pass, without an object for each point: the atlas has tens of thousands, and a map waits for them. */
function projected(points: LonLat[]): Line {
  const pts = new Float32Array(points.length * 2);
  const box = { minX: Infinity, maxX: -Infinity, minY: Infinity, maxY: -Infinity };
  points.forEach(([lon, lat], index) => {
    const [x, y] = [lonToX(lon), latToY(lat)];
    pts[2 * index] = x;
    pts[2 * index + 1] = y;
    box.minX = Math.min(box.minX, x);
    box.maxX = Math.max(box.maxX, x);
    box.minY = Math.min(box.minY, y);
    box.maxY = Math.max(box.maxY, y);
  });
  return { ...box, pts };
}

/** Lets a ring run on past the antimeridian, where it would otherwise jump across the map. */
function unwrapped(ring: LonLat[]): LonLat[] {
  let previous = ring[0]![0];
  return ring.map(([lon, lat]) => {
    previous = lon + 360 * Math.round((previous - lon) / 360);
    return [previous, lat];
  });
}

function landRings(source: LonLat[]): Line[] {
  if (source.length < 3) return [];
  const ring = unwrapped(source);
  const [firstLon] = ring[0]!;
  const [lastLon] = ring.at(-1)!;
  if (Math.abs(lastLon - firstLon) > 180) {
    if (ring.every(([, lat]) => lat < POLE_RING_LAT)) return [];
    ring.push([lastLon, -MAX_MERCATOR_LAT], [firstLon, -MAX_MERCATOR_LAT]);
  }
  return [projected(ring)];
}

function decodeLand(atlas: Atlas): LandPolygon[] {
  return feature(atlas, atlas.objects.land)
    .features.flatMap(({ geometry }) =>
      geometry.type === 'MultiPolygon' ? (geometry.coordinates as LonLat[][][]) : [],
    )
    .map((polygon) => polygon.flatMap(landRings))
    .filter((rings) => rings.length > 0)
    .map((rings) => ({ ...unionOf(rings), rings }));
}

function cutAtAntimeridian(line: LonLat[]): LonLat[][] {
  const pieces: LonLat[][] = [];
  line.forEach((point, index) => {
    if (index === 0 || Math.abs(point[0] - line[index - 1]![0]) > 180) pieces.push([]);
    pieces.at(-1)!.push(point);
  });
  return pieces.filter((piece) => piece.length >= 2);
}

function decodeBorders(atlas: Atlas): Line[] {
  const shared = mesh(atlas, atlas.objects.countries, (one, other) => one !== other);
  return (shared.coordinates as LonLat[][]).flatMap(cutAtAntimeridian).map(projected);
}

/** Decodes the atlas anew, as the worker of `loadWorldGeometry` does. */
export function decodeWorldGeometry(): WorldGeometry {
  const atlas: Atlas = JSON.parse(atlasText);
  return { landPolygons: decodeLand(atlas), borderLines: decodeBorders(atlas) };
}

/** Decodes the atlas on first use, unless it has been decoded on a worker. */
export function getWorldGeometry(): WorldGeometry {
  return keptWorldGeometry() ?? keepWorldGeometry(decodeWorldGeometry());
}
