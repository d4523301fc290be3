import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Album, AppSettings } from '../../frontend/src/client/records';
import { waitFor } from './support/waiting';
import { AppWindow, byText } from './support/window';

// More than a page, so that a month is at times loaded only in part.
const PHOTOS_BY_MONTH = { '202406': 21, '202405': 263, '202403': 30, '202312': 60 };
const AWKWARD_NAME = 'Grüße #1 100%41 ?\\ <b>$& 20240620.jpg';
const TOTAL = 375;

let app: AppWindow;
const pictures = () => path.join(app.folder, 'Pictures');
const scans = () => path.join(app.folder, 'Scans');

/** One small picture under many names. Each file ends in its name, so that no two are the same. */
function makePhotos() {
  const source = ['-f', 'lavfi', '-i', 'mandelbrot=size=96x64', '-frames:v', '1'];
  const jpeg = execFileSync('ffmpeg', ['-v', 'error', ...source, '-f', 'mjpeg', '-']);
  function write(folder: string, name: string) {
    fs.mkdirSync(folder, { recursive: true });
    fs.writeFileSync(path.join(folder, name), Buffer.concat([jpeg, Buffer.from(name)]));
  }
  for (const [month, count] of Object.entries(PHOTOS_BY_MONTH)) {
    for (let index = 0; index < count; index++)
      write(path.join(pictures(), month), `IMG_${month}15_120000_${index}.jpg`);
  }
  write(path.join(pictures(), '202406'), AWKWARD_NAME);
  write(scans(), 'IMG_20200115_120000.jpg');
}

beforeAll(async () => {
  app = await AppWindow.open();
  await app.driver.manage().setTimeouts({ script: 170_000 });
  makePhotos();
});
afterAll(() => app?.close());

const textsOf = (selector: string) =>
  app.evaluate((css) => [...document.querySelectorAll(css)].map((element) => element.textContent), selector);
const shownTotal = async () => (await textsOf('main > header h1 ~ span')).join();
const rootNames = () => textsOf('aside [draggable=true] button[title^="/"]');
const gridHeight = () => app.evaluate(() => document.querySelector('[data-media-grid]')!.scrollHeight);

const showsPicture = (name: string) =>
  app.evaluate((alt) => [...document.images].some((image) => image.alt === alt && image.naturalWidth > 0), name);

test('a new user links a folder and sees its pictures', async () => {
  await app.find(byText('Link your first folder'));
  await app.screenshot('browse-empty');
  await app.click(byText('Link folders'));
  await app.click(byText('Choose folders…'));
  await app.chooseInDialog(pictures());
  await app.find(byText('Selected folders (1):'));
  await app.click(byText('Link & Index'));
  await app.find(byText('Linking complete'));
  await app.screenshot('browse-linked');
  await app.click(byText('Close'));

  await expect.poll(shownTotal).toBe(`${TOTAL}`);
  await waitFor('the picture with the awkward name', () => showsPicture(AWKWARD_NAME));
  expect((await app.findAll('[data-asset-id]')).length).toBeLessThan(60);
  await app.screenshot('browse-timeline');
});

test('after a jump to a month, paging upwards moves no picture', async () => {
  const heightBefore = await gridHeight();
  await app.click(byText('March 2024 (30 files)'));
  await waitFor('the page above March', async () => (await gridHeight()) > heightBefore + 1000);
  const top = await app.evaluate(() => document.elementFromPoint(700, 100)?.textContent);
  expect(top).toContain('March');

  // Scrolls up a step a frame, and notes every tile that does not move by exactly that step.
  const outcome = await app.evaluate(async () => {
    const grid = document.querySelector('[data-media-grid]')!;
    const strays: string[] = [];
    const startHeight = grid.scrollHeight;
    for (
      let deadline = performance.now() + 150_000;
      grid.scrollHeight === startHeight && performance.now() < deadline;
    ) {
      grid.scrollTop -= 400;
      const middle = document.elementsFromPoint(400, 500).concat(document.elementsFromPoint(400, 600));
      const tile = middle.find((element) => element.matches('[data-asset-id]'));
      const before = tile?.getBoundingClientRect();
      await new Promise((next) => requestAnimationFrame(() => setTimeout(next)));
      const after = tile?.getBoundingClientRect();
      if (before?.x !== after?.x || before?.y !== after?.y) strays.push(JSON.stringify([before, after]));
    }
    return { strays, paged: grid.scrollHeight > startHeight };
  });
  expect(outcome).toEqual({ strays: [], paged: true });
});

test('the grid keeps its place while another view is shown', async () => {
  const scrollTop = () => app.evaluate(() => document.querySelector('[data-media-grid]')!.scrollTop);
  const before = await scrollTop();
  await app.click(byText('People'));
  await app.click(byText('Timeline'));
  await expect.poll(scrollTop).toBe(before);
});

test('searching, filtering, sub-folders and selecting', async () => {
  await (await app.find('[role=search] input')).sendKeys('202403');
  await expect.poll(shownTotal).toBe('30');
  await app.click('[data-asset-id]');
  await app.driver.actions().keyDown(Key.CONTROL).sendKeys('a').keyUp(Key.CONTROL).perform();
  await app.find(byText('30 selected:'));
  await app.press(Key.ESCAPE);
  await app.waitUntilGone(byText('30 selected:'));

  await app.click(byText('Show/hide filter & view options'));
  await app.click(byText('Videos'));
  await app.find(byText('No matching media found'));
  await app.click(byText('Reset filters'));
  await expect.poll(shownTotal).toBe(`${TOTAL}`);

  const tileWidth = () => app.evaluate(() => document.querySelector('[data-asset-id]')!.clientWidth);
  const medium = await tileWidth();
  await app.click(byText('Small'));
  await expect.poll(tileWidth).toBeLessThan(medium);

  await app.click('aside [aria-label=Pictures]');
  await app.click('aside [title="202312"]');
  await expect.poll(shownTotal).toBe('60');
});

test('roots are reordered by dragging', async () => {
  await app.click('aside [aria-label=Pictures]');
  await app.invoke('add_root_folder', { req: { path: scans(), read_only: true, xmp_mode: 'off' } });
  await expect.poll(rootNames).toEqual(['Pictures', 'Scans']);
  await app.dragAndDrop(`aside [title="${scans()}"]`, `aside [title="${pictures()}"]`);
  await expect.poll(rootNames).toEqual(['Scans', 'Pictures']);
});

test('an album is dragged into a folder', async () => {
  const create = (name: string, is_folder: boolean) =>
    app.invoke<Album>('create_album', { req: { name, is_folder, is_smart: false } });
  const [folder, album] = [await create('Travel', true), await create('Rome', false)];
  await app.restart();
  await app.dragAndDrop(`[data-album-drop-id="${album.id}"] .truncate`, `[data-album-drop-id="${folder.id}"]`);
  await expect.poll(() => app.invoke('list_albums')).toContainEqual({ ...album, parent_id: folder.id });
  expect(await textsOf('main > header h1')).toEqual(['Timeline']);
});

test('theme, language and order outlast a restart', async () => {
  await app.click(byText('Switch to dark theme'));
  await app.click(byText('Language'));
  await app.click(byText('Deutsch'));
  await waitFor('the settings', async () => (await app.invoke<AppSettings>('get_settings')).language === 'de');

  await app.restart();
  await app.find(byText('Zeitstrahl'));
  await expect.poll(rootNames).toEqual(['Scans', 'Pictures']);
  await waitFor('the pictures', () => showsPicture(AWKWARD_NAME));
  expect(await app.evaluate(() => document.documentElement.className)).toBe('dark');

  await app.resize(960, 640);
  // After a resize the grid passes through other layouts before it settles, and only its first heading stays put.
  await app.click(By.xpath("(//*[@title='Alle geladenen Medien dieses Abschnitts auswählen'])[1]"));
  await app.find('footer [role=toolbar]');
  const overflowing = () =>
    app.evaluate(
      () =>
        [...document.querySelectorAll('header, footer, [data-media-grid]')].filter(
          (bar) => bar.scrollWidth > bar.clientWidth,
        ).length,
    );
  // The header chooses its labels by its own width, a frame after the window has changed.
  await expect.poll(overflowing).toBe(0);
  await app.screenshot('browse-small-dark');
  await app.click('[data-asset-id]');
  await app.press('i');
  await app.waitUntilGone('main nav');
  await expect.poll(overflowing).toBe(0);
});
