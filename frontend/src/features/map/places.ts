/** Naming and finding places, offline, from the short list of well-known cities. */

import { RADIANS_PER_DEGREE } from './mercator';
import { WORLD_CITIES, type City } from './worldCities';

const EARTH_RADIUS_KM = 6371;
const IN_THE_CITY_KM = 35;
const NEAR_THE_CITY_KM = 300;
const MAX_FOUND_CITIES = 12;

const haversine = (degrees: number) => Math.sin((degrees * RADIANS_PER_DEGREE) / 2) ** 2;

export function haversineKm(lat1: number, lon1: number, lat2: number, lon2: number): number {
  const narrowing = Math.cos(lat1 * RADIANS_PER_DEGREE) * Math.cos(lat2 * RADIANS_PER_DEGREE);
  const ofAngle = haversine(lat2 - lat1) + narrowing * haversine(lon2 - lon1);
  return 2 * EARTH_RADIUS_KM * Math.asin(Math.sqrt(Math.min(1, ofAngle)));
}

export const cityLabel = (city: City) => `${city.name}, ${city.country}`;

/** "Paris, France" in the city, "~Paris, France" near it, and null far from every listed one. */
export function nearestCityLabel(lat: number, lon: number): string | null {
  const { city, km } = WORLD_CITIES.map((city) => ({ city, km: haversineKm(lat, lon, city.lat, city.lon) })).reduce(
    (nearest, other) => (other.km < nearest.km ? other : nearest),
  );
  if (km <= IN_THE_CITY_KM) return cityLabel(city);
  return km <= NEAR_THE_CITY_KM ? `~${cityLabel(city)}` : null;
}

/** The first cities whose name or country contains the text. */
export function searchCities(text: string): City[] {
  const wanted = text.trim().toLowerCase();
  const matches = (city: City) => [city.name, city.country].some((name) => name.toLowerCase().includes(wanted));
  return WORLD_CITIES.filter(matches).slice(0, MAX_FOUND_CITIES);
}
