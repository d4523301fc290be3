import type { Position } from '@/features/map/mercator';
import { cityLabel, nearestCityLabel } from '@/features/map/places';
import { CENTRE_OF_EUROPE, viewOf, type View } from '@/features/map/viewport';
import type { City } from '@/features/map/worldCities';

/** The location tab's fields, as typed, and what its map shows. */
export interface PlaceEdit {
  search: string;
  lat: string;
  lon: string;
  label: string;
  view: View;
}

const MIN_CITY_ZOOM = 6;
const CLICK_DECIMALS = 5;

export const NO_PLACE: PlaceEdit = { search: '', lat: '', lon: '', label: '', view: viewOf(CENTRE_OF_EUROPE, 3.8) };

/** Null unless both fields hold a number within their range. */
export function positionOf(edit: Pick<PlaceEdit, 'lat' | 'lon'>): Position | null {
  const position = { lat: parseFloat(edit.lat), lon: parseFloat(edit.lon) };
  return Math.abs(position.lat) <= 90 && Math.abs(position.lon) <= 180 ? position : null;
}

export function withCity(edit: PlaceEdit, city: City): PlaceEdit {
  const view = viewOf(city, Math.max(edit.view.zoom, MIN_CITY_ZOOM));
  return { search: '', lat: String(city.lat), lon: String(city.lon), label: cityLabel(city), view };
}

export function withPin(edit: PlaceEdit, { lat, lon }: Position): PlaceEdit {
  const rounded = (degrees: number) => String(Number(degrees.toFixed(CLICK_DECIMALS)));
  return { ...edit, lat: rounded(lat), lon: rounded(lon), label: nearestCityLabel(lat, lon) ?? edit.label };
}

/** The request, or the key of the text that says why there is none. */
export function gpsRequest(edit: PlaceEdit, asset_ids: number[]) {
  const position = positionOf(edit);
  if (!position) return 'meta.errNoGps';
  return { asset_ids, ...position, location_label: edit.label.trim() || nearestCityLabel(position.lat, position.lon) };
}
