/** Views opened far down a million assets, and the inspector beside a library of thousands of albums. */

import { afterAll, beforeAll, expect, test } from 'vitest';
import { en } from '../frontend/src/i18n/dictionaries/en';
import { otherViewsTilesSeen, watchForOtherViewsTiles } from '../tests/e2e/support/otherViews';
import { waitFor } from '../tests/e2e/support/waiting';
import { AppWindow, byText } from '../tests/e2e/support/window';
import { organisedLibrarySql, picturesInView, startPhotoLibrary } from './support/library';

const ASSETS = 1_000_000;
const ALBUMS = 3_000;
const LIMITS = { elements: 5_000 };
/** Far down the timeline: this many assets below its top. */
const FAR = 20_000;
const TIMEOUT_MS = 1_200_000;

let app: AppWindow;

beforeAll(async () => {
  app = await AppWindow.open();
  await startPhotoLibrary(app, ASSETS, organisedLibrarySql(0, ALBUMS));
}, TIMEOUT_MS);
afterAll(() => app?.close());

const elementsOnPage = () => app.evaluate(() => document.getElementsByTagName('*').length);

/** Takes the grid to its end again and again, as a user scrolls, until asset `FAR` has shown; then waits for its pictures. */
async function scrollDeep() {
  await app.evaluate(async (until) => {
    const grid = document.querySelector('[data-media-grid]')!;
    const furthestShown = () =>
      Math.max(
        0,
        ...[...grid.querySelectorAll<HTMLElement>('[data-asset-id]')].map(({ dataset }) => +dataset.assetId!),
      );
    for (let frame = 0; frame < 20_000 && furthestShown() < until; frame++) {
      grid.scrollTop = grid.scrollHeight;
      await new Promise(requestAnimationFrame);
    }
  }, FAR);
  await waitFor('the pictures far down', () => picturesInView(app));
}

const click = (target: Parameters<AppWindow['click']>[0]) => () => app.click(target);
const TIMELINE = click(byText(en['nav.timeline']));
const MAP = click(byText(en['nav.map']));

test(
  `the inspector beside ${ALBUMS} albums`,
  async () => {
    await TIMELINE();
    await app.find('[data-asset-id] img');
    await app.press('i');
    const chooser = `aside[aria-label="${en['inspector.title']}"] select`;
    const counts: number[] = [];
    const options: number[] = [];
    for (const name of ['3.jpg', '4.jpg', '5.jpg']) {
      await app.click(`[data-asset-id]:has(img[alt="${name}"])`);
      await waitFor(`the inspector on ${name}`, () =>
        app.evaluate((shown) => document.querySelector('aside[aria-label] h3')?.textContent === shown, name),
      );
      await app.find(chooser);
      counts.push(await elementsOnPage());
      options.push(await app.evaluate((selector) => document.querySelector(selector)!.children.length, chooser));
    }
    const most = Math.max(...counts);
    console.log(
      `inspector on a photo: at most ${most} elements (limit ${LIMITS.elements}: ${most <= LIMITS.elements ? 'met' : 'missed'}), ` +
        `options in its album list before it is opened: ${Math.max(...options)}`,
    );
    expect(most).toBeLessThanOrEqual(LIMITS.elements);
    // The albums become options only once the list is opened.
    expect(options).toEqual([1, 1, 1]);

    // Opened with the real pointer, the list offers every album, and the keys choose one in it.
    const window = await app.desktop.xdotool('getactivewindow');
    const box = await app.evaluate(
      (selector) => document.querySelector(selector)!.getBoundingClientRect().toJSON() as DOMRect,
      chooser,
    );
    const [x, y] = [Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2)];
    await app.desktop.xdotool('mousemove', '--window', window, x, y, 'click', 1);
    await waitFor('the albums as options', async () =>
      app.evaluate((selector) => document.querySelector(selector)!.querySelectorAll('option').length > 1, chooser),
    );
    expect(await app.evaluate((selector) => document.querySelector(selector)!.children.length, chooser)).toBe(
      ALBUMS + 2,
    );
    await app.screenshotBothThemes('inspector-album-list');
    await app.desktop.xdotool('key', 'Down', 'Down', 'Return');
    await app.find(byText(en['inspector.addedToAlbum']));
    await app.screenshotBothThemes('inspector-album-added');

    // Another photo holds none of them.
    await app.click('[data-asset-id]:has(img[alt="6.jpg"])');
    await waitFor('the inspector on 6.jpg', () =>
      app.evaluate(() => document.querySelector('aside[aria-label] h3')?.textContent === '6.jpg'),
    );
    expect(await app.evaluate((selector) => document.querySelector(selector)!.children.length, chooser)).toBe(1);
  },
  TIMEOUT_MS,
);

test.each<[string, (() => Promise<unknown>)[]]>([
  ['an album', [scrollDeep, click(byText('Abroad'))]],
  ['the timeline, from the album', [scrollDeep, TIMELINE]],
  ['a root, after the map', [scrollDeep, MAP, click('aside button[title^="/"]')]],
  ['a tag', [TIMELINE, scrollDeep, click(byText(en['nav.tags'])), click(byText('Sea'))]],
])(
  '%s opened from far down never shows the tiles of the view before',
  async (_, steps) => {
    await watchForOtherViewsTiles(app);
    for (const step of steps) await step();
    await waitFor('the pictures of the view', () => picturesInView(app));
    const seen = await otherViewsTilesSeen(app);
    console.log(`${_}: ${seen.length === 0 ? 'no tile of another view (met)' : `${seen.join(', ')} (missed)`}`);
    expect(seen).toEqual([]);
  },
  TIMEOUT_MS,
);
