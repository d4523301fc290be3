import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { Key, Origin } from 'selenium-webdriver';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { en } from '../../frontend/src/i18n/dictionaries/en';
import { makeMedium } from './support/media';
import { waitFor } from './support/waiting';
import { AppWindow, byText } from './support/window';

const FRAME = '[data-picture-frame]';

let app: AppWindow;
const photo = (name: string) => path.join(app.folder, 'Photos', name);
const shown = (name: string) => `${FRAME} img[alt="${name}"]`;
const frameBox = () => app.evaluate((frame) => document.querySelector(frame)!.getBoundingClientRect().toJSON(), FRAME);
const naturalWidth = async (name: string) => Number(await (await app.find(shown(name))).getProperty('naturalWidth'));

async function view(name: string) {
  const tile = await app.find(`[data-asset-id] img[alt="${name}"]`);
  await app.evaluate((image) => (image as unknown as Element).scrollIntoView({ block: 'center' }), tile);
  await app.driver.actions().doubleClick(tile).perform();
  await app.find(shown(name));
}

/** Drags from a point, given from the centre of an element, by so many pixels. */
async function drag(target: string, [x, y]: number[], [dx, dy]: number[]) {
  const gesture = app.driver.actions().move({ origin: await app.find(target), x, y });
  await gesture.press().move({ origin: Origin.POINTER, x: dx, y: dy }).release().perform();
}

beforeAll(async () => {
  app = await AppWindow.open();
  // Red on the left, blue on the right.
  makeMedium(photo('halves.jpg'), 'color=red:2400x1600,drawbox=1200:0:1200:1600:blue:fill');
  makeMedium(photo('turned.png'), 'testsrc=300x200');
  execFileSync('exiftool', ['-q', '-overwrite_original', '-Orientation#=6', photo('turned.png')]);
  makeMedium(photo('scan.tiff'), 'smptebars=2000x1000');
  await app.invoke('add_root_folder', { req: { path: photo(''), read_only: false, xmp_mode: 'off' } });
  await waitFor('the thumbnails', async () => (await app.findAll('[data-asset-id] img')).length === 3);
});
afterAll(() => app?.close());

test('the wheel zooms about the pointer, a drag pans, and a click goes back to the fit', async () => {
  await view('halves.jpg');
  await app.press('4');
  await app.find(`[role=dialog] [title="4 stars"][aria-pressed=true]`);

  const fitted = await frameBox();
  const [x, y] = [500, 300];
  const underPointer = (box: DOMRect) => [(x - box.left) / box.width, (y - box.top) / box.height];
  async function zoomBeyond(width: number) {
    await app.turnWheel(x, y, 8);
    return waitFor('the zoom to arrive', async () => {
      const before = await frameBox();
      await app.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      return before.width > width && before.width === (await frameBox()).width && before;
    });
  }
  // While the picture is smaller than the window it stays centred, and no point of it can be held.
  const overflowing = await zoomBeyond(1.3 * fitted.width);
  const zoomed = await zoomBeyond(1.2 * overflowing.width);
  expect(underPointer(zoomed)).toEqual(underPointer(overflowing).map((fraction) => expect.closeTo(fraction, 1.7)));

  await drag('[role=dialog]', [0, 0], [-60, -40]);
  const panned = await frameBox();
  expect(panned.width).toBeGreaterThan(1.3 * fitted.width);
  expect(zoomed.left - panned.left).toBeGreaterThan(50);

  await app.driver.actions().click().perform();
  await app.find(byText(en['lightbox.zoomFit']));
  await app.press(Key.ESCAPE);
});

test('a turned crop is saved as the frame showed it', async () => {
  const original = fs.readFileSync(photo('halves.jpg'));
  await view('halves.jpg');
  await app.press('e', 'c');
  await app.click(byText('90° ↻'));
  await app.find(byText('1600 × 2400 px'));
  await drag(FRAME, [-150, 60], [200, 100]);
  await drag('[data-handle=se]', [0, 0], [40, 20]);
  await app.screenshot('viewer-editor');
  const size = (await (await app.find('aside footer')).getText()).match(/\d+ × \d+ px/)![0];

  await app.click(byText(en['lightbox.captureSaveAlongside']));
  await app.find(byText(`Crop saved: halves_crop_1.jpg (${size})`));
  const average = ['-vf', 'scale=1:1', '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-'];
  const [red, , blue] = execFileSync('ffmpeg', ['-v', 'error', '-i', photo('halves_crop_1.jpg'), ...average]);
  expect([red! < 20, blue! > 235]).toEqual([true, true]);
  expect(fs.readFileSync(photo('halves.jpg')).equals(original)).toBe(true);

  await app.press(Key.ESCAPE, Key.ESCAPE, Key.ESCAPE);
  await app.waitUntilGone(FRAME);
  await app.find(`[data-asset-id]:has(img[alt="halves_crop_1.jpg"]) [title="${en['lightbox.cropBadgeTitle']}"]`);
});

test('what the web view cannot show or turn is shown upright, and never stale', async () => {
  await view('scan.tiff');
  expect(await naturalWidth('scan.tiff')).toBe(1600);
  makeMedium(path.join(app.folder, 'scan.tiff'), 'testsrc=800x600');
  fs.renameSync(path.join(app.folder, 'scan.tiff'), photo('scan.tiff'));
  await waitFor('the changed file', async () => (await naturalWidth('scan.tiff')) === 800);
  await app.press(Key.ESCAPE);

  await view('turned.png');
  expect(await naturalWidth('turned.png')).toBe(200);
});
