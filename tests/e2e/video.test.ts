import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { afterAll, afterEach, beforeAll, expect, test } from 'vitest';
import type { AppSettings } from '../../frontend/src/client/records';
import { de } from '../../frontend/src/i18n/dictionaries/de';
import { en } from '../../frontend/src/i18n/dictionaries/en';
import { waitFor } from './support/waiting';
import { AppWindow, byText } from './support/window';

let app: AppWindow;
const inVideos = (name: string) => path.join(app.folder, 'Videos', name);

/** Encodes two seconds of `picture` with a tone, and repeats them for a minute. */
function makeVideo(name: string, picture: string, options: string, copying = '-map 0') {
  const ffmpeg = (line: string, output: string) => execFileSync('ffmpeg', ['-v', 'fatal', ...line.split(' '), output]);
  const loop = path.join(app.folder, 'loop.mkv');
  ffmpeg(`-y -f lavfi -i ${picture} -f lavfi -i sine -t 2 ${options}`, loop);
  ffmpeg(`-stream_loop 29 -i ${loop} -c copy ${copying}`, inVideos(name));
}

beforeAll(async () => {
  app = await AppWindow.open();
  fs.mkdirSync(inVideos(''));
  makeVideo('modern.mp4', 'testsrc2=s=320x240', '-c:v libx264 -c:a aac');
  makeVideo('tape.mpg', 'testsrc2=s=320x240', '-c:v mpeg2video -flags +ilme+ildct -top 1 -c:a mp2');
  makeVideo('old.avi', 'testsrc2=s=320x240', '-c:v mpeg4 -an');
  makeVideo('fading.mkv', 'testsrc2=s=320x240', '-c:v mpeg4 -c:a mp2', '-bsf:a noise=drop=gt(pts*tb\\,5)');
  // Noise does not compress: its transcode is larger than the player keeps in memory.
  makeVideo('heavy.mkv', 'color=gray:s=640x480,noise=alls=60:allf=t', '-c:v mpeg4 -q:v 8 -c:a mp2');
  await app.invoke('add_root_folder', { req: { path: inVideos(''), read_only: false, xmp_mode: 'off' } });
  await waitFor('the thumbnails', async () => (await app.findAll('[data-asset-id] img')).length === 5);
});
afterAll(() => app?.close());

afterEach(async () => {
  await app.press(Key.ESCAPE);
  await app.waitUntilGone('video');
  await expect.poll(transcodes).toEqual([]);
});

/** The command lines of the ffmpeg processes that are streaming one of our videos, which they are given open. */
function transcodes(): string[] {
  const readOr = (read: () => string) => {
    try {
      return read();
    } catch {
      return '';
    }
  };
  const streamsOurs = (entry: string) => {
    const line = readOr(() => fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8').replaceAll('\0', ' '));
    const input = /\/dev\/fd\/(\d+)/.exec(line)?.[1];
    const file = input ? readOr(() => fs.readlinkSync(`/proc/${entry}/fd/${input}`)) : '';
    return line.includes('frag_keyframe') && file.startsWith(inVideos('')) ? [line] : [];
  };
  return fs.readdirSync('/proc').flatMap(streamsOurs);
}

function element() {
  return app.evaluate(() => {
    const { currentTime, videoWidth, paused, ended, buffered } = document.querySelector('video')!;
    const ranges = Array.from({ length: buffered.length }, (_, at) => [buffered.start(at), buffered.end(at)] as const);
    return { currentTime, videoWidth, paused, ended, ranges };
  });
}

const POSITION_SLIDER = '[role=timer] + * input';
const positionSlider = () => app.find(POSITION_SLIDER);
const position = async () => Number(await (await positionSlider()).getProperty('value'));
const playPast = (seconds: number) => waitFor(`second ${seconds}`, async () => (await position()) > seconds);

async function open(name: string, badge: string) {
  await app.driver
    .actions()
    .doubleClick(await app.find(`[data-asset-id] img[alt="${name}"]`))
    .perform();
  await app.find(byText(badge));
  await playPast(0);
}

async function choose(title: string, option: string) {
  await (await app.find(`select[title="${title}"]`)).findElement(By.xpath(`option[.="${option}"]`)).click();
}

/** Clicks the position slider at this share of its length. */
async function seekTo(share: number) {
  const origin = await positionSlider();
  const x = Math.round((share - 0.5) * (await origin.getRect()).width);
  await app.driver.actions().move({ origin, x, duration: 0 }).click().perform();
}

test('H.264 plays directly, and goes through a transcode and back without losing its place', async () => {
  await open('modern.mp4', 'Direct • h264');
  await seekTo(0.5);
  await playPast(30);
  await app.waitUntilGone(byText(en['video.loading']));
  expect(transcodes()).toEqual([]);
  await app.screenshot('video-direct');

  await choose(en['video.aspectTitle'], '16:9');
  await app.find(byText('Universal-Engine • h264'));
  await expect.poll(element).toMatchObject({ videoWidth: 426 });
  expect(await position()).toBeGreaterThan(30);

  await choose(en['video.aspectTitle'], 'Auto');
  await waitFor('the direct video at its old place', async () => (await element()).currentTime > 30);
});

test('interlaced MPEG-2 plays as a transcode, through ten quick seeks, boosted and deinterlaced', async () => {
  await open('tape.mpg', 'Universal-Engine • mpeg2video • Interlaced');
  await app.click(byText('Audio 100%'));
  // From within the page, since the driver's clicks are too slow to pile transcodes up.
  await app.evaluate(async (selector) => {
    const slider = document.querySelector(selector)!;
    for (const second of [1, 9, 2, 8, 3, 7, 4, 6, 5, 0]) {
      Reflect.set(HTMLInputElement.prototype, 'value', second, slider);
      for (const type of ['input', 'pointerup']) {
        slider.dispatchEvent(new Event(type, { bubbles: true }));
        await new Promise(requestAnimationFrame);
      }
    }
  }, POSITION_SLIDER);
  await seekTo(0.5);
  await playPast(31);
  await app.find(byText('Audio 150%'));
  await app.screenshot('video-transcode');

  await choose(en['video.deintTitle'], en['video.deintOn']);
  await playPast((await position()) + 1);
});

test('an old AVI without sound plays to its end, and then anew', async () => {
  await open('old.avi', 'Universal-Engine • mpeg4');
  await seekTo(0.97);
  await expect.poll(element).toMatchObject({ ended: true });
  await app.click(byText(en['video.playPauseTitle']));
  await waitFor('the beginning', async () => (await position()) < 50);
  await playPast(0);
});

test('a transcode plays behind the end of its sound, and a seek to the very end is no error', async () => {
  await open('fading.mkv', 'Universal-Engine • mpeg4');
  await seekTo(0.8);
  await playPast(50);
  await app.press(Key.END);
  await playPast(59);
  await app.waitUntilGone(byText(en['video.decodingLegacy']));
  expect(await app.findAll(byText(en['video.decodeError']))).toEqual([]);
});

test('a paused transcode stops fetching, and later plays across the seam and lets go of what it has played', async () => {
  await open('heavy.mkv', 'Universal-Engine • mpeg4');
  await app.click(byText(en['video.playPauseTitle']));
  await expect.poll(transcodes).toEqual([]);
  const seam = (await element()).ranges.at(-1)![1];
  expect(seam).toBeLessThan(45);

  await choose(en['video.speedTitle'], '2×');
  await app.click(byText(en['video.playPauseTitle']));
  await playPast(seam + 1);
  expect((await element()).ranges[0]![0]).toBeGreaterThan(1);
});

test('the converter turns the video on show into a copy that appears in the grid', async () => {
  await open('old.avi', 'Universal-Engine • mpeg4');
  await app.press(Key.SPACE);
  await expect.poll(element).toMatchObject({ paused: true });
  await app.click(byText(en['video.fullscreenTitle']));
  await app.find(':fullscreen');
  await app.click(byText(en['video.archiveBtn']));
  await app.waitUntilGone(':fullscreen');
  await app.click(byText('Start Conversion (1)'));
  await app.chooseInDialog(inVideos(''));
  await app.find(byText(`→ ${inVideos('old_archiv.mp4')}`));
  await app.screenshot('video-converter');
  await app.click(byText(en['common.close']));
  await app.find('[data-asset-id] img[alt="old_archiv.mp4"]');
});

/** Where the parts of a tile without a picture lie, and how its name stands out against the tile. */
function placeholderLayout(name: string) {
  return app.evaluate((fileName) => {
    const label = [...document.querySelectorAll('[data-asset-id] span')].find((one) => one.textContent === fileName)!;
    const tile = label.closest('[data-asset-id]')!;
    const box = (element: Element) => element.getBoundingClientRect().toJSON() as DOMRect;
    // The colours may be of any notation, which a canvas turns into bytes.
    const pen = document.createElement('canvas').getContext('2d', { willReadFrequently: true })!;
    const luminance = (colour: string) => {
      pen.fillStyle = colour;
      pen.fillRect(0, 0, 1, 1);
      const [red, green, blue] = [...pen.getImageData(0, 0, 1, 1).data].map((value) => value / 255);
      const linear = (value: number) => (value <= 0.04045 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4);
      return 0.2126 * linear(red!) + 0.7152 * linear(green!) + 0.0722 * linear(blue!);
    };
    const [light, dark] = [getComputedStyle(label).color, getComputedStyle(tile).backgroundColor]
      .map(luminance)
      .toSorted((one, other) => other - one);
    return {
      tile: box(tile),
      parts: [box(tile.querySelector('svg')!), box(tile.querySelector('.rounded-full')!), box(label)],
      contrast: (light! + 0.05) / (dark! + 0.05),
    };
  }, name);
}

test('a broken video’s tile shows its name, and its conversion says in the window’s language why it failed', async () => {
  fs.writeFileSync(inVideos('broken.mp4'), 'x'.repeat(5000));
  const settings = await app.invoke<AppSettings>('get_settings');
  await app.invoke('update_settings', { settings: { ...settings, language: 'de' } });
  await app.restart();
  await app.invoke('trigger_scan', {});
  await app.find(byText('broken.mp4'));

  for (const dark of [true, false]) {
    await app.evaluate((on) => document.documentElement.classList.toggle('dark', on), dark);
    const { tile, parts, contrast } = await placeholderLayout('broken.mp4');
    const apart = (one: DOMRect, other: DOMRect) =>
      one.bottom <= other.top || other.bottom <= one.top || one.right <= other.left || other.right <= one.left;
    for (const [at, part] of parts.entries()) {
      expect(part.top >= tile.top && part.bottom <= tile.bottom, `part ${at} in the tile`).toBe(true);
      for (const other of parts.slice(at + 1)) expect(apart(part, other), `part ${at} apart`).toBe(true);
    }
    expect(contrast, dark ? 'dark' : 'light').toBeGreaterThan(4.5);
  }
  await app.screenshotBothThemes('video-broken-tile');

  await app.click(byText('broken.mp4'));
  await app.press('i');
  await app.click(byText(de['inspector.moreActions']));
  await app.click(byText(de['inspector.convertVideo']));
  await app.click(byText(de['converter.presetRepair']));
  await app.click(byText('Konvertierung starten (1)'));
  await app.chooseInDialog(inVideos(''));
  await app.find(
    byText(
      `Die Datei konnte nicht als Video gelesen werden: ${inVideos('broken.mp4')}: Invalid data found when processing input`,
    ),
  );
  await app.screenshotBothThemes('video-broken-conversion');
});
