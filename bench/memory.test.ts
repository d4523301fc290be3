/** The web process's memory through what a user does at a million assets: a scroll to the end and back, the sidebar's lists and a few views. */

import { afterAll, beforeAll, test } from 'vitest';
import { en } from '../frontend/src/i18n/dictionaries/en';
import { waitFor } from '../tests/e2e/support/waiting';
import { AppWindow, byText } from '../tests/e2e/support/window';
import { organisedLibrarySql, picturesInView, startPhotoLibrary, webProcessMegabytes } from './support/library';

const ASSETS = 1_000_000;
const TAGS = 1_700;
const ALBUMS = 3_100;
const LIMIT_MB = 600;
/** How often the memory is told on the way through. */
const MILESTONE = 100_000;
const TIMEOUT_MS = 3_600_000;

let app: AppWindow;

beforeAll(async () => {
  app = await AppWindow.open();
  await startPhotoLibrary(app, ASSETS, organisedLibrarySql(TAGS, ALBUMS));
}, TIMEOUT_MS);
afterAll(() => app?.close());

/** The most memory seen so far, and where. */
const peak = { megabytes: 0, at: '' };
function note(at: string): number {
  const megabytes = webProcessMegabytes(app);
  if (megabytes > peak.megabytes) Object.assign(peak, { megabytes, at });
  return megabytes;
}

/**
 * Takes the grid to one end again and again, each time until the next page has come there, as a user who keeps scrolling,
 * until asset `until` has shown. Asset 1 is the newest, at the top. Notes the memory on the way.
 */
async function scrollTo(end: 'top' | 'bottom', until: number, along: string[]) {
  const sign = end === 'bottom' ? 1 : -1;
  let nextNote = 0;
  for (let reached = end === 'bottom' ? 0 : ASSETS; (until - reached) * sign > 0;) {
    const now = await app.evaluate(
      async (before, down) => {
        const grid = document.querySelector('[data-media-grid]')!;
        const ids = [...grid.querySelectorAll<HTMLElement>('[data-asset-id]')].map(({ dataset }) => +dataset.assetId!);
        const furthest = () => (down ? Math.max(0, ...ids) : Math.min(Infinity, ...ids));
        for (let frame = 0; frame < 600 && (furthest() - before) * (down ? 1 : -1) <= 0; frame++) {
          grid.scrollTop = down ? grid.scrollHeight : 0;
          await new Promise(requestAnimationFrame);
          ids.splice(
            0,
            ids.length,
            ...[...grid.querySelectorAll<HTMLElement>('[data-asset-id]')].map(({ dataset }) => +dataset.assetId!),
          );
        }
        return furthest();
      },
      reached,
      sign > 0,
    );
    if ((now - reached) * sign <= 0) throw new Error(`the grid came no further than asset ${reached}`);
    reached = now;
    const megabytes = note(`the scroll to the ${end}`);
    if (Math.abs(reached - (end === 'bottom' ? 0 : ASSETS)) >= nextNote) {
      along.push(`${megabytes.toFixed(0)} MB at asset ${reached}`);
      console.log(`on the way to the ${end}: ${along.at(-1)}, at most ${peak.megabytes.toFixed(0)} MB so far`);
      nextNote += MILESTONE;
    }
  }
  await waitFor(`the pictures at the ${end}`, () => picturesInView(app));
}

const click = (target: Parameters<AppWindow['click']>[0]) => () => app.click(target);

/** Scrolls the sidebar's list to its end and back, 200 px a frame. */
const scrollSidebar = () =>
  app.evaluate(async () => {
    for (const scroller of document.querySelectorAll('aside .overflow-y-auto')) {
      for (let frame = 0; frame < 400 && scroller.scrollTop + scroller.clientHeight < scroller.scrollHeight; frame++) {
        scroller.scrollTop += 200;
        await new Promise(requestAnimationFrame);
      }
      scroller.scrollTop = 0;
    }
  });

test(
  `the web process through ${ASSETS} assets, ${TAGS} tags and ${ALBUMS} albums`,
  async () => {
    const atStart = note('the start');
    const down: string[] = [];
    await scrollTo('bottom', ASSETS, down);
    const up: string[] = [];
    await scrollTo('top', 1, up);
    const scrolled = note('the scroll back to the top');

    const steps: [string, (() => Promise<unknown>)[]][] = [
      ['the Tags section', [click(byText(en['nav.tags'])), () => app.find(byText('Tag 1')), scrollSidebar]],
      ['a tag', [click(byText('Sea')), () => waitFor('the tag', () => picturesInView(app))]],
      ['the Tags section closed', [click(byText(en['nav.tags'])), () => app.waitUntilGone('button[title="Tag 1"]')]],
      // The Albums section is open from the start.
      ['the Albums section', [() => app.find('[data-album-drop-id]'), scrollSidebar]],
      ['an album', [click(byText('Abroad')), () => waitFor('the album', () => picturesInView(app))]],
      ['the map', [click(byText(en['nav.map'])), () => app.find('canvas')]],
      ['the timeline', [click(byText(en['nav.timeline'])), () => waitFor('the timeline', () => picturesInView(app))]],
    ];
    const views: string[] = [];
    for (const [name, actions] of steps) {
      for (const action of actions) await action();
      views.push(`${note(name).toFixed(0)} MB after ${name}`);
      console.log(`${views.at(-1)}, at most ${peak.megabytes.toFixed(0)} MB so far`);
    }
    const verdict = peak.megabytes <= LIMIT_MB ? 'met' : 'missed';
    console.log(
      `web process at most ${peak.megabytes.toFixed(0)} MB, after ${peak.at} (limit ${LIMIT_MB}: ${verdict}); ` +
        `${atStart.toFixed(0)} MB at the start, ${scrolled.toFixed(0)} MB after the scroll to the end and back\n` +
        `down the grid: ${down.join(', ')}\nup the grid: ${up.join(', ')}\n${views.join(', ')}`,
    );
  },
  TIMEOUT_MS,
);
