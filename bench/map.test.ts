/** How the world map keeps up with a library of many places: opening it, zooming and panning, in the real window. */

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { afterAll, beforeAll, test } from 'vitest';
import type { ScanProgress } from '../frontend/src/client/records';
import { waitFor } from '../tests/e2e/support/waiting';
import { AppWindow, byText } from '../tests/e2e/support/window';
import { addFiles, thumbnailOf } from './support/library';

const ASSETS = 200_000;
/** Most photos are taken around a few places; the rest anywhere. */
const PLACES = 400;
const SHARE_AT_PLACES = 0.8;
/** Long enough for the map to ask for its clusters, short enough for no one to wait for them. */
const QUIET_MS = 400;
const TARGETS = { frameMs: 100, elements: 5000, readyMs: 300 };

let app: AppWindow;

/** The same library on every run. */
function randomNumbers(seed: number) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function positions(): string[] {
  const random = randomNumbers(22);
  const places = Array.from({ length: PLACES }, () => [random() * 130 - 55, random() * 360 - 180, random() ** 3 * 3]);
  return Array.from({ length: ASSETS }, () => {
    if (random() > SHARE_AT_PLACES) return [random() * 150 - 70, random() * 360 - 180];
    const [lat, lon, spread] = places[Math.floor(random() ** 2 * PLACES)]!;
    const step = () => (random() + random() + random() - 1.5) * spread!;
    return [Math.max(-80, Math.min(80, lat! + step())), ((lon! + step() + 540) % 360) - 180];
  }).map(([lat, lon], index) => `(${index + 1},${lat!.toFixed(5)},${lon!.toFixed(5)})`);
}

function addAssets() {
  const values = positions();
  const chunks = [];
  for (let at = 0; at < values.length; at += 10_000)
    chunks.push(`INSERT INTO spots VALUES ${values.slice(at, at + 10_000).join(',')};`);
  const sql = `
    CREATE TEMP TABLE spots (id INTEGER PRIMARY KEY, lat REAL, lon REAL);
    ${chunks.join('\n')}
    INSERT INTO assets (id, root_id, rel_path, rel_dir, file_name, file_hash_partial, file_size, media_type, format_tag,
                        taken_at_epoch, thumb_ready)
    SELECT id, 1, (id / 100) || '/' || id || '.jpg', id / 100, id || '.jpg', id, 1, 'image', 'JPG',
           1720000000 - id * 6000, 1 FROM spots;
    INSERT INTO media_meta (asset_id, width, height, lat, lon) SELECT id, 4000, 3000, lat, lon FROM spots;
    INSERT INTO assets_gps_rtree SELECT id, lat, lat, lon, lon FROM spots;`;
  execFileSync('sqlite3', ['-cmd', '.timeout 60000', path.join(app.dataFolder, 'catalog.sqlite')], { input: sql });
}

function addThumbnails() {
  const source = ['-f', 'lavfi', '-i', 'testsrc2=size=256x192', '-frames:v', '1', '-q:v', '4'];
  addFiles(ASSETS, execFileSync('ffmpeg', ['-v', 'error', ...source, '-f', 'mjpeg', '-']), (id) =>
    thumbnailOf(app, id),
  );
}

beforeAll(async () => {
  app = await AppWindow.open();
  const root = path.join(app.folder, 'Pictures');
  fs.mkdirSync(root);
  await app.invoke('add_root_folder', { req: { path: root, read_only: true, xmp_mode: 'off' } });
  await waitFor('the scan', async () => (await app.invoke<ScanProgress>('get_scan_progress')).phase === 'done');
  await app.quit();
  addAssets();
  addThumbnails();
  await app.start();
}, 600_000);
afterAll(() => app?.close());

declare global {
  interface Window {
    mapBench?: { frames: number[]; inputs: number[]; shown: number[]; elements: number };
  }
}

/** Notes every frame, every input, the moments the map shows a new answer, and the most elements on the page. */
function watchThePage() {
  return app.evaluate(() => {
    const seen = { frames: [] as number[], inputs: [] as number[], shown: [] as number[], elements: 0 };
    window.mapBench = seen;
    const frame = (time: number) => {
      seen.frames.push(time);
      seen.elements = Math.max(seen.elements, document.getElementsByTagName('*').length);
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    for (const input of ['wheel', 'pointermove', 'pointerup', 'click'])
      addEventListener(input, () => seen.inputs.push(performance.now()), { capture: true });
    // The title box says "…" while the clusters load, and their count once they are on the map.
    let loading = false;
    new MutationObserver(() => {
      const status = [...document.querySelectorAll('h2')].find((h) => h.textContent === 'Offline World Map');
      const text = status?.nextElementSibling?.textContent;
      if (loading && text && text !== '…') seen.shown.push(performance.now());
      loading = text === '…';
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
  });
}

interface Figures {
  worstFrameMs: number;
  medianFrameMs: number;
  readyMs: number;
  elements: number;
  markers: number;
}

/** Does `action`, waits until the map is quiet again, and says how the page fared meanwhile. */
async function measure(action: () => Promise<unknown>): Promise<Figures> {
  await app.evaluate(() => {
    const seen = window.mapBench!;
    for (const list of [seen.frames, seen.inputs, seen.shown]) list.length = 0;
    seen.elements = 0;
  });
  await action();
  const quiet = () =>
    app.evaluate((quietMs) => {
      const { inputs, shown } = window.mapBench!;
      const last = Math.max(inputs.at(-1) ?? 0, shown.at(-1) ?? 0);
      const loading = document.body.textContent!.includes('Offline World Map…');
      return !loading && shown.length > 0 && shown.at(-1)! > inputs.at(-1)! && performance.now() - last > quietMs;
    }, QUIET_MS);
  await waitFor('the map to settle', quiet, 50);
  return app.evaluate(() => {
    const { frames, inputs, shown, elements } = window.mapBench!;
    const gaps = frames
      .slice(1)
      .map((time, index) => time - frames[index]!)
      .sort((a, b) => a - b);
    return {
      worstFrameMs: gaps.at(-1) ?? 0,
      medianFrameMs: gaps[Math.floor(gaps.length / 2)] ?? 0,
      readyMs: shown.at(-1)! - inputs.at(-1)!,
      elements,
      markers: document.querySelector('canvas')!.parentElement!.querySelectorAll('button[aria-pressed]').length,
    };
  });
}

const report = (name: string, { worstFrameMs, medianFrameMs, readyMs, elements, markers }: Figures) =>
  `${name.padEnd(22)} worst frame ${worstFrameMs.toFixed(0).padStart(4)} ms, median ${medianFrameMs.toFixed(0)} ms, ` +
  `ready in ${readyMs.toFixed(0).padStart(4)} ms, ${elements} elements, ${markers} markers`;

function verdict(all: Figures[]): string {
  const worst = (key: keyof Figures) => Math.max(...all.map((figures) => figures[key]));
  const checks = [
    ['frames', worst('worstFrameMs'), TARGETS.frameMs],
    ['elements', worst('elements'), TARGETS.elements],
    ['ready', worst('readyMs'), TARGETS.readyMs],
  ] as const;
  return checks
    .map(
      ([name, value, target]) =>
        `${name} ${value.toFixed(0)} (target ${target}: ${value <= target ? 'met' : 'missed'})`,
    )
    .join(', ');
}

/** How long the back end takes to answer for the whole world, right after a change and again. */
async function askingForTheWorld(): Promise<string> {
  const timed = async () => {
    const start = performance.now();
    await app.invoke('query_gps_clusters', { minLat: -82, maxLat: 82, minLon: -180, maxLon: 180, gridDeg: 24 });
    return (performance.now() - start).toFixed(0);
  };
  await app.invoke('set_asset_rating', { assetId: 1, rating: 3 });
  const [changed, again] = [await timed(), await timed()];
  return `the clusters of the world: ${changed} ms after a change, ${again} ms again`;
}

async function mapCentre() {
  const frame = await (await app.find('canvas')).getRect();
  return { x: Math.round(frame.x + frame.width / 2), y: Math.round(frame.y + frame.height / 2) };
}

/** A point near the centre where the map itself lies under the pointer, not a marker, which would take the press. */
async function freePoint() {
  const { x, y } = await mapCentre();
  return app.evaluate(
    (centreX, centreY) => {
      for (let away = 0; ; away += 10) {
        for (const [dx, dy] of [
          [away, 0],
          [-away, 0],
          [0, away],
          [0, -away],
        ] as const) {
          if (document.elementFromPoint(centreX + dx, centreY + dy) instanceof HTMLCanvasElement)
            return { x: centreX + dx, y: centreY + dy };
        }
      }
    },
    x,
    y,
  );
}

async function drag(by: { x: number; y: number }) {
  const { x, y } = await freePoint();
  const window = await app.desktop.xdotool('getactivewindow');
  await app.desktop.xdotool('mousemove', '--window', window, x, y, 'mousedown', 1);
  const steps = 12;
  for (let step = 1; step <= steps; step++) {
    const at = [x + (by.x * step) / steps, y + (by.y * step) / steps].map(Math.round);
    await app.desktop.xdotool('mousemove', '--window', window, ...at, 'sleep', 0.03);
  }
  await app.desktop.xdotool('mouseup', 1);
}

test('open, zoom and pan the world map', async () => {
  await app.find('[data-media-grid]');
  await watchThePage();
  const results: [string, Figures][] = [];
  const step = async (name: string, action: () => Promise<unknown>) => {
    const figures = await measure(action);
    results.push([name, figures]);
    console.log(report(name, figures));
  };
  await step('open over Europe', () => app.click(byText('World Map')));
  await app.screenshot('map-europe-light');
  await step('world view', () => app.click(byText('World')));
  const centre = await mapCentre();
  await step('zoom in, 4 notches', () => app.turnWheel(centre.x - 60, centre.y - 120, 4));
  await step('zoom out, 4 notches', () => app.desktop.xdotool('click', '--repeat', 4, 5));
  await step('zoom in, 12 notches', () => app.desktop.xdotool('click', '--repeat', 12, '--delay', 40, 4));
  await step('pan 400 px', () => drag({ x: -400, y: 120 }));
  await step('pan back', () => drag({ x: 400, y: -120 }));
  await step('zoom out, 12 notches', () => app.desktop.xdotool('click', '--repeat', 12, '--delay', 40, 5));
  await step('world view again', () => app.click(byText('World')));
  await step('pan at world view', () => drag({ x: 300, y: 0 }));
  await app.screenshot('map-world-light');
  await app.click(byText('Switch to dark theme'));
  await step('Europe, dark', () => app.click(byText('Europe')));
  await app.screenshot('map-europe-dark');
  await step('world view, dark', () => app.click(byText('World')));
  await app.screenshot('map-world-dark');
  console.log(verdict(results.map(([, figures]) => figures)));
  console.log(await askingForTheWorld());
}, 600_000);
