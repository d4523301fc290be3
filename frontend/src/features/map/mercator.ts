/** The map's projection. The world is a unit square: x grows eastwards from 180° W, y southwards. */

import { clamp } from '@/ui/clamp';

export const MAX_MERCATOR_LAT = 82;

export interface Position {
  lat: number;
  lon: number;
}

export const RADIANS_PER_DEGREE = Math.PI / 180;

export const limitLat = (lat: number) => clamp(lat, -MAX_MERCATOR_LAT, MAX_MERCATOR_LAT);
export const limitLon = (lon: number) => clamp(lon, -180, 180);

export const lonToX = (lon: number) => (lon + 180) / 360;
export const latToY = (lat: number) => (1 - Math.asinh(Math.tan(limitLat(lat) * RADIANS_PER_DEGREE)) / Math.PI) / 2;

export const xToLon = (x: number) => 360 * x - 180;
export const yToLat = (y: number) => Math.atan(Math.sinh(Math.PI - 2 * Math.PI * y)) / RADIANS_PER_DEGREE;

/** "52.520°, 13.405°" */
export const degreesText = ({ lat, lon }: Position, decimals: number) =>
  `${lat.toFixed(decimals)}°, ${lon.toFixed(decimals)}°`;
