import fs from 'node:fs';
import path from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Album } from '../../frontend/src/client/records';
import { en } from '../../frontend/src/i18n/dictionaries/en';
import { makeMedium } from './support/media';
import { waitFor } from './support/waiting';
import { AppWindow, byText } from './support/window';

const TAKEN_AT = Date.UTC(2020, 5, 15, 12) / 1000;

let app: AppWindow;
const photo = (name: string) => path.join(app.folder, 'Photos', name);
const tile = (name: string) => `[data-asset-id]:has(img[alt="${name}"])`;
const albumRow = (id: number) => `[data-album-drop-id="${id}"]`;

const shownNames = () =>
  app.evaluate(() =>
    [...document.querySelectorAll<HTMLImageElement>('[data-asset-id] img')].map(({ alt }) => alt).sort(),
  );

async function click(...texts: string[]) {
  for (const text of texts) await app.click(byText(text));
}

async function typeInto(placeholder: string, ...keys: string[]) {
  await (await app.find(`input[placeholder="${placeholder}"]`)).sendKeys(...keys);
}

async function inspect(name: string) {
  await app.click(tile(name));
  await app.find(By.xpath(`//aside//h3[.="${name}"]`));
}

beforeAll(async () => {
  app = await AppWindow.open();
  makeMedium(photo('bars.jpg'), 'smptebars');
  makeMedium(photo('card.jpg'), 'testsrc');
  makeMedium(photo('live.jpg'), 'testsrc2');
  makeMedium(photo('live.mov'), 'testsrc2', 5);
  fs.utimesSync(photo('bars.jpg'), TAKEN_AT, TAKEN_AT);
  await app.invoke('add_root_folders_batch', { req: { paths: [photo('')], read_only: false, xmp_mode: 'read_write' } });
  await waitFor('the thumbnails', async () => (await shownNames()).length === 4);
  await app.press('i');
});
afterAll(() => app?.close());

test('the marks set in the inspector reach the tile, the sidebar and the sidecar', async () => {
  await inspect('bars.jpg');
  await click('4 stars', 'Color Label: Green', en['lightbox.pickTitle']);
  await typeInto(en['inspector.addTagPlaceholder'], 'Travel/Rome', Key.ENTER);

  await app.find(`${tile('bars.jpg')}:has([title=green]):has([title=Pick])`);
  await app.find(byText('× Travel > Rome'));
  await click(en['nav.tags']);
  await app.find(byText('Travel'));
  const marks = [/Rating\W+4/, /Label\W+Green/, /Travel\|Rome/];
  const sidecar = () => (fs.existsSync(photo('bars.jpg.xmp')) ? fs.readFileSync(photo('bars.jpg.xmp'), 'utf8') : '');
  await waitFor('the sidecar', async () => marks.every((mark) => mark.test(sidecar())));
  await app.screenshot('organise-inspector');
});

test('a smart album shows what its rules match, and can be dragged into a folder', async () => {
  await click(en['nav.albums'], en['nav.createAlbum'], en['album.folderType']);
  await typeInto(en['album.placeholderFolder'], 'Trips', Key.ENTER);
  await app.find(albumRow(1));

  await click(en['nav.createAlbum'], en['album.smart'], '≥ 3', en['album.tabStatus'], en['color.green']);
  await app.screenshot('organise-smart-album');
  await typeInto(en['album.placeholderSmart'], 'Best', Key.ENTER);
  await expect.poll(shownNames).toEqual(['bars.jpg']);

  const [album, folder] = [await app.find(albumRow(2)), await app.find(albumRow(1))];
  await app.driver
    .actions()
    .move({ origin: album })
    .press()
    .move({ origin: folder })
    .move({ origin: folder, x: 4 })
    .release()
    .perform();
  await expect.poll(async () => (await app.invoke<Album[]>('list_albums'))[1]).toMatchObject({ parent_id: 1 });
  await click(en['nav.timeline']);
});

test('an archived photo leaves the timeline and is filed in a new folder', async () => {
  await click(en['archive.newFolder']);
  await typeInto(en['album.placeholderFolder'], 'Drafts', Key.ENTER);
  await app.waitUntilGone('[role=dialog]');

  await app.click(`${tile('card.jpg')} [title="${en['grid.selectItem']}"]`);
  await click(en['archive.assignFolder']);
  await app.click(By.xpath('//*[@role="menuitem"][contains(., "Drafts")]'));
  await expect.poll(shownNames).not.toContain('card.jpg');

  await click('Drafts');
  await expect.poll(shownNames).toEqual(['card.jpg']);
  await inspect('card.jpg');
  await click(en['inspector.unarchive'], en['nav.timeline']);
  await expect.poll(shownNames).toHaveLength(4);
});

test('a live photo is one tile, and the inspector walks its members', async () => {
  await app.invoke('rebuild_stacks');
  await expect.poll(shownNames).toEqual(['bars.jpg', 'card.jpg', 'live.jpg']);

  await inspect('live.jpg');
  await click('live.mov');
  await app.find(By.xpath('//aside//h3[.="live.mov"]'));
});

test('a shifted date reaches the file, and a date and a pin saved together reach the file and the map', async () => {
  await inspect('bars.jpg');
  await click(en['inspector.techData'], en['meta.title'], '+2 h');
  await app.screenshot('organise-date');
  await click(en['common.save']);
  await app.waitUntilGone('[role=dialog]');
  expect(fs.statSync(photo('bars.jpg')).mtimeMs).toBe((TAKEN_AT + 7200) * 1000);

  await click(en['meta.title'], '-2 h', en['meta.tabGps']);
  await typeInto(en['meta.searchPlacePh'], 'rome');
  await click('Rome, Italy');
  // Fifteen pixels to the right and twelve down lies Naples.
  await app.driver
    .actions()
    .move({ origin: await app.find('[role=dialog] canvas'), x: 15, y: 12 })
    .click()
    .perform();
  await app.find('input[value="Naples, Italy"]');
  await app.screenshotBothThemes('organise-place');
  await click(en['common.save']);
  await app.waitUntilGone('[role=dialog]');
  expect(fs.statSync(photo('bars.jpg')).mtimeMs).toBe(TAKEN_AT * 1000);

  await click(en['nav.map']);
  await app.click('button[title^="1 (40."]');
  await app.find('section[aria-label="Naples, Italy"] [title^="bars.jpg"]');
  await app.screenshot('organise-map');
});

test("in the smallest window, a place's buttons stay off the inspector and a dialog's error is in sight", async () => {
  await app.resize(960, 640);
  const close = await (await app.find(`section[aria-label="Naples, Italy"] [title="${en['common.close']}"]`)).getRect();
  const inspector = await (await app.find(`aside[aria-label="${en['inspector.title']}"]`)).getRect();
  expect(close.x + close.width).toBeLessThan(inspector.x);

  await click(en['nav.createAlbum'], en['album.smart'], '≥ 3', en['album.createSmart']);
  await waitFor('the error to be in sight', () =>
    app.evaluate(() => {
      const error = document.querySelector('[role=dialog] [role=alert]')!;
      const { left, top, width, height } = error.getBoundingClientRect();
      return error.contains(document.elementFromPoint(left + width / 2, top + height / 2));
    }),
  );
});
