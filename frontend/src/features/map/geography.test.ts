import { describe, expect, test } from 'vitest';
import { latToY, lonToX, yToLat } from './mercator';
import { nearestCityLabel, searchCities } from './places';
import { panned, pixelOf, positionAt, viewOf, visibleRange, zoomedAt } from './viewport';
import { WORLD_CITIES } from './worldCities';
import { getWorldGeometry, type Line } from './worldGeo';

const pointsOf = ({ pts }: Line) => Array.from({ length: pts.length / 2 }, (_, at) => [pts[2 * at]!, pts[2 * at + 1]!]);

/** Each point of a ring with the one that it is drawn from. */
function edgesOf(ring: Line) {
  const points = pointsOf(ring);
  return points.map((to, at) => [...points.at(at - 1)!, ...to] as [number, number, number, number]);
}

describe('the atlas', () => {
  const { landPolygons, borderLines } = getWorldGeometry();
  const landEdges = landPolygons.flatMap((land) => land.rings.flatMap(edgesOf));

  function isLand(lat: number, lon: number) {
    const [x, y] = [lonToX(lon), latToY(lat)];
    const crossed = landEdges.filter(
      ([x1, y1, x2, y2]) => y1 > y !== y2 > y && x < x1 + ((y - y1) / (y2 - y1)) * (x2 - x1),
    );
    return crossed.length % 2 === 1;
  }

  test('nothing streaks across the map but the bottom edge of Antarctica', () => {
    const borderEdges = borderLines.flatMap((line) => edgesOf(line).slice(1));
    const streaks = [...landEdges, ...borderEdges].filter(([x1, , x2]) => Math.abs(x2 - x1) > 0.25);
    expect(streaks.map(([, y1, , y2]) => [y1, y2].map((y) => Math.round(yToLat(y))))).toEqual([[-82, -82]]);
  });

  test('Antarctica and Siberia are land, the Caspian and the Atlantic are not', () => {
    expect([isLand(-80, 60), isLand(67, 170), isLand(42, 51), isLand(67, -5)]).toEqual([true, true, false, false]);
  });

  test('every city lies on land, or at least at its edge', () => {
    const around = [0, -0.1, 0.1];
    const atSea = WORLD_CITIES.filter(
      ({ lat, lon }) => !around.some((up) => around.some((right) => isLand(lat + up, lon + right))),
    );
    expect(atSea).toEqual([]);
  });

  test('coasts are not borders', () => {
    const inAustralia = borderLines.filter((line) => line.minX > lonToX(110) && line.minY > latToY(-12));
    expect(borderLines.length).toBeGreaterThan(100);
    expect(inAustralia).toEqual([]);
  });
});

test.each([
  [49.03, 2.35, 'Paris, France'],
  [47.96, 2.35, '~Paris, France'],
  [30, -40, null],
])('the place at %d, %d is %s', (lat, lon, label) => expect(nearestCityLabel(lat, lon)).toBe(label));

test('cities are found by name or country', () => {
  expect(searchCities(' ITAL').map((city) => city.name)).toEqual(['Rome', 'Milan', 'Venice', 'Florence', 'Naples']);
  expect([searchCities('').length, searchCities('xyz').length]).toEqual([12, 0]);
});

describe('the viewport', () => {
  const size = { width: 960, height: 600 };
  const port = { ...viewOf({ lat: 48.5, lon: 10.5 }, 4), ...size };

  test('zooming keeps the point under the pointer', () => {
    const corner = { x: 900, y: 20 };
    const after = pixelOf({ ...zoomedAt(port, corner, 1.3, 200), ...size }, positionAt(port, corner));
    expect(after).toEqual({ x: expect.closeTo(corner.x), y: expect.closeTo(corner.y) });
  });

  test('neither the view nor its range leaves the world', () => {
    expect(panned(port, { x: -1e6, y: 1e6 })).toEqual({ x: 1, y: 0.05, zoom: 4 });
    expect(visibleRange({ x: 0.5, y: 0.5, zoom: 1, width: 500, height: 900 })).toEqual({
      minLat: -82,
      maxLat: 82,
      minLon: -180,
      maxLon: 180,
      gridDeg: 24,
    });
  });
});
