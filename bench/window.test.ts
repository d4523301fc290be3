/** How soon the window shows a large library, and how evenly it scrolls. */

import path from 'node:path';
import { afterAll, beforeAll, test } from 'vitest';
import { endGroup } from '../tests/e2e/support/desktop';
import { waitFor } from '../tests/e2e/support/waiting';
import { AppWindow, PROGRAM } from '../tests/e2e/support/window';
import { buildPhotoLibrary } from './support/library';

const ASSETS = 100_000;
const RUNS = 5;
const POLL_MS = 3;
const TARGET_RATIO = 1.5;

type Colour = (red: number, green: number, blue: number) => boolean;

const isLogoBlue: Colour = (red, green, blue) => red === 0x51 && green === 0xb5 && blue === 0xf2;
const isThumbnailMagenta: Colour = (red, green, blue) => red > 170 && blue > 170 && green < 60;

let app: AppWindow;

beforeAll(async () => {
  app = await AppWindow.open();
  await buildPhotoLibrary(app, ASSETS, 6000);
});
afterAll(() => app?.close());

/** Whether the screen shows `colour` on a line of pixels. */
function screenShows(colour: Colour, line: number): boolean {
  const pixels = app.desktop.screenLine(line);
  for (let at = 0; at < pixels.length; at += 4) if (colour(pixels[at + 2]!, pixels[at + 1]!, pixels[at]!)) return true;
  return false;
}

/** The milliseconds from the start of the process until the screen itself shows `colour`. */
async function timeToPaint(dataFolder: string, colour: Colour, line: number): Promise<number> {
  await waitFor('an empty screen', () => !screenShows(colour, line));
  app.desktop.env.TOLVEK_DATA_DIR = dataFolder;
  const start = performance.now();
  const program = app.desktop.launch(PROGRAM, []);
  await waitFor('the paint', () => screenShows(colour, line), POLL_MS);
  const elapsed = performance.now() - start;
  await endGroup(program);
  return elapsed;
}

const percentile = (values: number[], share: number) =>
  values.toSorted((a, b) => a - b)[Math.round(share * (values.length - 1))]!;

test('from the start of the process to the first thumbnails', async () => {
  const firstPaint = () => timeToPaint(path.join(app.folder, 'empty'), isLogoBlue, 82);
  const firstThumbnails = () => timeToPaint(app.dataFolder, isThumbnailMagenta, 350);
  await firstPaint();
  const [empty, large, ratios]: [number[], number[], number[]] = [[], [], []];
  for (let run = 0; run < RUNS; run++) {
    empty.push(await firstPaint());
    large.push(await firstThumbnails());
    ratios.push(large.at(-1)! / empty.at(-1)!);
  }
  // The median of the pairs' ratios: both of a pair feel the same load.
  const [measured, yardstick, ratio] = [percentile(large, 0.5), percentile(empty, 0.5), percentile(ratios, 0.5)];
  console.log(
    `first thumbnails of ${ASSETS} assets: ${measured.toFixed(0)} ms, first paint when empty: ${yardstick.toFixed(0)} ms, ` +
      `ratio ${ratio.toFixed(2)} (target ${TARGET_RATIO}: ${ratio <= TARGET_RATIO ? 'met' : 'missed'})`,
  );
});

/** Scrolls 40 px a frame for some seconds. Without `shown`, everything happens but the painting of the tiles. */
async function scroll(shown: boolean): Promise<string> {
  const { times, mostTiles } = await app.evaluate(async (visible) => {
    const grid = document.querySelector('[data-media-grid]')!;
    (grid.firstElementChild as HTMLElement).style.visibility = visible ? '' : 'hidden';
    const seen = { times: [] as number[], mostTiles: 0 };
    for (const end = performance.now() + 8000; performance.now() < end;) {
      grid.scrollTop += 40;
      seen.times.push(await new Promise(requestAnimationFrame));
      seen.mostTiles = Math.max(seen.mostTiles, grid.querySelectorAll('[data-asset-id]').length);
    }
    return seen;
  }, shown);
  const frames = times.slice(1).map((time, index) => time - times[index]!);
  const [median, slow, worst] = [0.5, 0.95, 1].map((share) => percentile(frames, share).toFixed(0));
  return `median ${median} ms, 95 % within ${slow} ms, worst ${worst} ms; at most ${mostTiles} tiles on the page`;
}

test('a steady scroll', async () => {
  await app.start();
  await app.find('[data-asset-id] img');
  console.log(`frames: ${await scroll(true)}\nwithout painting the tiles: ${await scroll(false)}`);
});
