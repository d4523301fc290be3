import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { Key, type Locator } from 'selenium-webdriver';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { buildPhotoLibrary } from '../../bench/support/library';
import { otherViewsTilesSeen, watchForOtherViewsTiles } from './support/otherViews';
import { waitFor } from './support/waiting';
import { AppWindow, byText } from './support/window';

/** Two years of photos, the newest first, each with a picture of its own. */
const ASSETS = 3000;
const DEEP = 8000;

let app: AppWindow;

/** Each view is far longer than the viewport, so that one opened at the old place would show it. */
const ORGANISED = `
  INSERT INTO persons (id, name) VALUES (1, 'Ada');
  INSERT INTO face_detections (asset_id, person_id, bbox_json) SELECT id, 1, '[0,0,1,1]' FROM assets WHERE id % 7 = 0;
  INSERT INTO albums (id, name, created_at) VALUES (1, 'Trip', 0);
  INSERT INTO album_assets (album_id, asset_id) SELECT 1, id FROM assets WHERE id % 5 = 0;
  INSERT INTO albums (id, name, is_smart, smart_rules_json, created_at) VALUES (2, 'Rated', 1, '{"min_rating":3}', 0);
  UPDATE assets SET rating = 3 WHERE id % 4 = 0;
  INSERT INTO tags (id, name, full_path) VALUES (1, 'Sea', 'Sea');
  INSERT INTO asset_tags (asset_id, tag_id) SELECT id, 1 FROM assets WHERE id % 6 = 0;
  UPDATE assets SET is_favorite = 1 WHERE id % 3 = 0;
  UPDATE assets SET is_archived = 1 WHERE id > 2400;`;

beforeAll(async () => {
  app = await AppWindow.open();
  await buildPhotoLibrary(app, ASSETS, 20_000);
  execFileSync('sqlite3', ['-cmd', '.timeout 60000', path.join(app.dataFolder, 'catalog.sqlite'), ORGANISED]);
  await app.start();
  await app.find('[data-asset-id] img');
});
afterAll(() => app?.close());

/** What the grid shows: its scroll position, and the tiles in view, each with whether its picture has been painted. */
const gridInView = () =>
  app.evaluate(() => {
    const grid = document.querySelector('[data-media-grid]')!;
    const box = grid.getBoundingClientRect();
    const tiles = [...grid.querySelectorAll<HTMLElement>('[data-asset-id]')].filter((tile) => {
      const { top, bottom } = tile.getBoundingClientRect();
      return bottom > box.top && top < box.bottom;
    });
    const painted = tiles.every(
      (tile) => tile.querySelector('img')?.complete && tile.querySelector('img')!.naturalWidth,
    );
    return { scrollTop: grid.scrollTop, tiles: tiles.length, painted, visible: box.height > 0 };
  });

const picturesInView = async () => {
  const { tiles, painted, visible } = await gridInView();
  return visible && tiles > 0 && painted;
};

const click = (target: string | Locator) => () => app.click(target);

/** The header's count of what the grid shows, which follows the view's name. */
const shownTotal = () =>
  app.evaluate(
    () =>
      [...document.querySelectorAll('main > header span')].find((span) => /^[\d,]+$/.test(span.textContent!))
        ?.textContent,
  );
const shows = (total: string) => () => expect.poll(shownTotal).toBe(total);

/** Scrolls the grid far down, as the user would, in two steps, and waits for the tiles there. */
async function scrollDeep() {
  const scrollTo = (top: number) =>
    app.evaluate((to) => (document.querySelector('[data-media-grid]')!.scrollTop = to), top);
  // A grid that shows nothing at its place would stay so without a real move.
  await scrollTo(DEEP - 100);
  await waitFor('a move', async () => (await gridInView()).scrollTop !== DEEP);
  await waitFor('the tiles far down', async () => {
    const { scrollTop } = await gridInView();
    if (scrollTop !== DEEP) await scrollTo(DEEP);
    return scrollTop === DEEP && picturesInView();
  });
}

/**
 * Points at the year on the jump list, as a user does, and clicks it once its months have opened there. The year that
 * the pointer enters opens and the one above closes, so the button moves; a click pressed before and let go after
 * that lands on neither.
 */
const jumpTo = (year: string) => async () => {
  const button = `[title="Jump to ${year}"]`;
  await app.driver
    .actions()
    .move({ origin: await app.find(button) })
    .perform();
  await app.find(`nav button[title*=" ${year} ("]`);
  await app.click(button);
};

/** Waits for the jump list's jump to show the year's header at the top of the grid. */
const landsAt = (year: string) => () =>
  waitFor(`the grid at ${year}`, () =>
    app.evaluate((wanted) => {
      const grid = document.querySelector('[data-media-grid]')!;
      const top = grid.getBoundingClientRect().top;
      return [...grid.firstElementChild!.children].some(
        (row) => row.textContent!.startsWith(wanted) && Math.abs(row.getBoundingClientRect().top - top) < 100,
      );
    }, year),
  );

/** Replaces the text of the search field, key by key. */
const search = (text: string) => async () => {
  const field = await app.find('[role=search] input');
  const typed = (await field.getAttribute('value')) ?? '';
  await field.sendKeys(Key.END, ...Array<string>(typed.length).fill(Key.BACK_SPACE), text);
};

const TIMELINE = click(byText('Timeline'));
const PEOPLE = click(byText('People'));
const MAP = click(byText('World Map'));

type Step = () => Promise<unknown>;

// Each route begins where the one before it ended, far down the grid.
test.each<[string, string, Step[]]>([
  [
    'a root, after a jump and the map',
    '2,400',
    [jumpTo('2023'), landsAt('2023'), scrollDeep, MAP, click('aside button[title^="/"]')],
  ],
  ['a person, after People', '342', [TIMELINE, shows('2,400'), scrollDeep, PEOPLE, click('article[aria-label="Ada"]')]],
  [
    'an album, after the map and back',
    '480',
    [TIMELINE, shows('2,400'), scrollDeep, MAP, TIMELINE, click(byText('Trip'))],
  ],
  ['a smart album', '600', [scrollDeep, click(byText('Rated'))]],
  ['a tag', '400', [scrollDeep, click(byText('Tags')), click(byText('Sea'))]],
  ['the archive', '600', [scrollDeep, click(byText('Archive'))]],
  ['a search', '400', [TIMELINE, shows('2,400'), scrollDeep, search('Sea')]],
  [
    'a filter',
    '800',
    [
      search(''),
      shows('2,400'),
      scrollDeep,
      click(byText('Show/hide filter & view options')),
      click(byText('Favorites')),
    ],
  ],
])('%s opens at its top, with its pictures and never with those of another view', async (_, total, steps) => {
  await watchForOtherViewsTiles(app);
  for (const step of steps) await step();
  await expect.poll(shownTotal).toBe(total);
  await waitFor('the pictures at the top', picturesInView);
  expect((await gridInView()).scrollTop).toBe(0);
  expect(await otherViewsTilesSeen(app)).toEqual([]);
});
