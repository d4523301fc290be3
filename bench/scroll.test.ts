/** How the grid bears a long scroll through a million assets: the frames, the page's size and the web process's memory. */

import { afterAll, beforeAll, test } from 'vitest';
import { waitFor } from '../tests/e2e/support/waiting';
import { AppWindow } from '../tests/e2e/support/window';
import { buildPhotoLibrary, picturesInView, webProcessMegabytes } from './support/library';

const ASSETS = 1_000_000;
/** How far the user has scrolled before taking the scroll bar. */
const LOADED_BEFORE_DRAG = 20_000;
const LIMITS = { frameMs: 100, elements: 5_000, megabytes: 600, readyMs: 300 };
/** The pointer's steps along the scroll bar, in pixels, and the pause after each. */
const DRAG_STEP = 6;
const DRAG_PAUSE_S = 0.02;
const SCROLL_TIMEOUT_MS = 3_600_000;
/** How often the web process's memory is told on the way through. */
const MILESTONE = 100_000;

let app: AppWindow;

beforeAll(async () => {
  app = await AppWindow.open();
  // Ten minutes apart: nineteen years of about 4,400 photos a month.
  await buildPhotoLibrary(app, ASSETS, 600);
  await app.start();
  await app.find('[data-asset-id] img');
}, SCROLL_TIMEOUT_MS);
afterAll(() => app?.close());

/**
 * Takes the grid to its end again and again, each time until the next page has come, until asset `until` has shown.
 * Asset 1 is the newest, so the furthest asset on the page tells how far the user has come.
 */
async function scrollDownTo(until: number, onProgress?: (furthest: number) => void) {
  for (let furthest = 0; furthest < until;) {
    const now = await app.evaluate(async (before) => {
      const grid = document.querySelector('[data-media-grid]')!;
      const furthestShown = () =>
        Math.max(
          0,
          ...[...grid.querySelectorAll<HTMLElement>('[data-asset-id]')].map(({ dataset }) => +dataset.assetId!),
        );
      for (let frame = 0; frame < 600 && furthestShown() <= before; frame++) {
        grid.scrollTop = grid.scrollHeight;
        await new Promise(requestAnimationFrame);
      }
      return furthestShown();
    }, furthest);
    if (now <= furthest) throw new Error(`the grid came no further than asset ${furthest}`);
    furthest = now;
    onProgress?.(furthest);
  }
}

/** Starts counting the page's frames and the most elements that one of them held. */
function startRecording() {
  return app.evaluate(() => {
    const record = { times: [] as number[], mostElements: 0, stop: false };
    (window as unknown as { record: typeof record }).record = record;
    const all = document.getElementsByTagName('*');
    const onFrame = (time: number) => {
      record.times.push(time);
      record.mostElements = Math.max(record.mostElements, all.length);
      if (!record.stop) requestAnimationFrame(onFrame);
    };
    requestAnimationFrame(onFrame);
  });
}

async function stopRecording() {
  const { times, mostElements } = await app.evaluate(() => {
    const { record } = window as unknown as { record: { times: number[]; mostElements: number; stop: boolean } };
    record.stop = true;
    return record;
  });
  const frames = times.slice(1).map((time, index) => time - times[index]!);
  const percentile = (share: number) => frames.toSorted((a, b) => a - b)[Math.round(share * (frames.length - 1))]!;
  return { median: percentile(0.5), slow: percentile(0.99), worst: percentile(1), mostElements };
}

/** Where the scroll bar's thumb is, and where its track begins and ends, in the window's pixels. */
function scrollBar() {
  return app.evaluate(() => {
    const grid = document.querySelector('[data-media-grid]')!;
    const box = grid.getBoundingClientRect();
    const length = Math.max(24, (grid.clientHeight * grid.clientHeight) / grid.scrollHeight);
    const travel = grid.scrollTop / (grid.scrollHeight - grid.clientHeight);
    return {
      x: Math.round(box.right - (box.width - grid.clientWidth) / 2),
      thumb: Math.round(box.top + travel * (grid.clientHeight - length) + length / 2),
      top: Math.round(box.top),
      bottom: Math.round(box.bottom),
      scrollTop: grid.scrollTop,
    };
  });
}

/**
 * Drags the scroll bar's thumb with the real pointer to one end of its track. Answers the milliseconds from its release
 * until every tile in view shows its picture.
 */
async function dragScrollBar(toEnd: 'top' | 'bottom'): Promise<number> {
  const window = await app.desktop.xdotool('getactivewindow');
  const bar = await scrollBar();
  const [step, end] = toEnd === 'top' ? [-DRAG_STEP, bar.top] : [DRAG_STEP, bar.bottom];
  const moves: (string | number)[] = ['mousemove', '--window', window, bar.x, bar.thumb, 'mousedown', 1];
  for (let y = bar.thumb + step; (y - end) * step < 0; y += step) {
    moves.push('mousemove', '--window', window, bar.x, y, 'sleep', DRAG_PAUSE_S);
  }
  await app.desktop.xdotool(...moves, 'mouseup', 1);
  const released = performance.now();
  await waitFor('the pictures in view', () => picturesInView(app), 5);
  const ready = performance.now() - released;
  if ((await scrollBar()).scrollTop === bar.scrollTop) throw new Error('the drag did not move the scroll bar');
  return ready;
}

function verdict(name: string, value: number, limit: number, unit: string) {
  return `${name} ${value.toFixed(0)} ${unit} (limit ${limit}: ${value <= limit ? 'met' : 'missed'})`;
}

test(
  'dragging the scroll bar, then scrolling through the whole library',
  async () => {
    const atStart = webProcessMegabytes(app);
    await scrollDownTo(LOADED_BEFORE_DRAG);
    await startRecording();
    const ready = Math.max(await dragScrollBar('top'), await dragScrollBar('bottom'));
    const drag = await stopRecording();
    const dragged = webProcessMegabytes(app);
    console.log(
      `scroll bar dragged up and down after ${LOADED_BEFORE_DRAG} assets: median frame ${drag.median.toFixed(0)} ms, ` +
        `99 % within ${drag.slow.toFixed(0)} ms, ` +
        `${verdict('worst', drag.worst, LIMITS.frameMs, 'ms')}; ${verdict('at most', drag.mostElements, LIMITS.elements, 'elements')}; ` +
        `${verdict('ready after', ready, LIMITS.readyMs, 'ms')}; web process ${dragged.toFixed(0)} MB, ${atStart.toFixed(0)} MB at the start`,
    );

    const start = performance.now();
    await startRecording();
    const milestones: string[] = [];
    await scrollDownTo(ASSETS, (furthest) => {
      if (furthest < milestones.length * MILESTONE) return;
      milestones.push(`${webProcessMegabytes(app).toFixed(0)} MB at asset ${furthest}`);
    });
    const through = await stopRecording();
    const seconds = (performance.now() - start) / 1000;
    console.log(
      `scrolled through ${ASSETS} assets in ${seconds.toFixed(0)} s: median frame ${through.median.toFixed(0)} ms, ` +
        `99 % within ${through.slow.toFixed(0)} ms, worst ${through.worst.toFixed(0)} ms; ${verdict('at most', through.mostElements, LIMITS.elements, 'elements')}; ` +
        `${verdict('web process', webProcessMegabytes(app), LIMITS.megabytes, 'MB')}\n` +
        `on the way: ${milestones.join(', ')}`,
    );
  },
  SCROLL_TIMEOUT_MS,
);
