import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { Key } from 'selenium-webdriver';
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { MonitorEntry } from '../../frontend/src/client/records';
import { en } from '../../frontend/src/i18n/dictionaries/en';
import { makeMedium } from './support/media';
import { waitFor } from './support/waiting';
import { AppWindow, byText } from './support/window';

let app: AppWindow;
beforeAll(async () => void (app = await AppWindow.open()));
afterAll(() => app?.close());

const inFolder = (name: string) => path.join(app.folder, name);

const music = () =>
  app.evaluate(() => {
    const { currentTime, volume, paused, muted, duration } = document.querySelector('audio')!;
    return { currentTime, percent: Math.round(volume * 1000) / 10, paused, muted, seconds: Math.round(duration) };
  });

const windowWidth = () => app.evaluate(() => innerWidth);

test('the studio starts a show that fills the chosen monitor, with music that ducks under a video', async () => {
  // They play newest first, by the dates in their names.
  makeMedium(inFolder('Photos/20240303_120000.jpg'), 'testsrc2=s=800x600');
  makeMedium(inFolder('Photos/20240202_120000.mp4'), 'testsrc2=s=160x90:r=5', 150);
  makeMedium(inFolder('Photos/20240101_120000.tif'), 'testsrc=s=600x800');
  makeMedium(inFolder('Music/1 first.mp3'), 'sine=d=1');
  makeMedium(inFolder('Music/2 second.ogg'), 'sine=d=20');
  await app.invoke('add_root_folder', {
    req: { path: inFolder('Photos'), read_only: false, xmp_mode: 'off' },
  });
  await waitFor('the tiles', async () => (await app.findAll('[data-asset-id] img')).length === 3);

  await app.click(byText(en['header.slideshowTitle']));
  await app.click(byText(en['slideshow.videoDisplayTitle']));
  await app.click('[role=dialog] option[value="0"]');
  await app.click('[role=dialog] option[value=full]');
  await app.screenshot('slideshow-studio');
  await app.click(byText(en['slideshow.musicTitle']));
  await app.click(byText(en['slideshow.chooseFolder']));
  await app.chooseInDialog(inFolder('Music'));
  await app.find(byText('2. 2 second.ogg'));

  const windowed = await windowWidth();
  const [monitor] = await app.invoke<MonitorEntry[]>('list_monitors');
  await app.click(byText('Start (3)'));
  await waitFor('full screen', async () => (await windowWidth()) === monitor!.width);
  await waitFor('the second track', async () => {
    const { seconds, currentTime, percent } = await music();
    return seconds === 20 && currentTime > 0 && percent === 65;
  });
  await waitFor('ducking', async () => (await music()).percent === 6.5);
  await waitFor('the video', () => app.evaluate(() => document.querySelector('video')!.currentTime > 0));
  await app.press('m');
  await app.screenshot('slideshow-video');

  await app.press(Key.SPACE, Key.ARROW_RIGHT, '4', 'f');
  await app.find(`[role=dialog] [title="${en['slideshow.favTitle']}"][aria-pressed=true]`);
  await waitFor('the full volume', async () => (await music()).percent === 65);
  expect(await music()).toMatchObject({ paused: true, muted: true });
  await app.find('[role=dialog] img[src*=previews_1600]');
  await app.screenshot('slideshow-paused');

  await app.press(Key.ESCAPE);
  await waitFor('the window', async () => (await windowWidth()) === windowed);
  await app.click(byText(en['header.switchToDark']));
  await app.click(byText(en['header.slideshowTitle']));
  await app.click(byText(en['slideshow.presetReview']));
  await app.click(byText(en['slideshow.overlaysTitle']));
  await app.screenshot('slideshow-studio-dark');
  await app.click(byText('Start (3)'));
  await app.find('[role=dialog] img[alt="20240303_120000.jpg"]');
  expect(await windowWidth()).toBe(windowed);
});

test('the studio hands its playlist, timing and music to the MP4 export', async () => {
  await app.press(Key.ESCAPE);
  await app.click(byText(en['header.slideshowTitle']));
  await app.click(byText(en['slideshow.videoDisplayTitle']));
  await app.click('[role=dialog] option[value=skip]');
  await app.click(byText(en['slideshow.exportMp4']));
  await app.click('[role=dialog] option[value="854"]');
  await app.click('[role=dialog] footer button:last-child');
  await app.chooseInDialog(inFolder('Show.mp4'));
  await app.find(byText(en['slideshow.statusDone']));
  await app.screenshot('slideshow-exported');

  const decoding = ['-v', 'error', '-i', inFolder('Show.mp4'), '-ac', '1', '-ar', '8000', '-f', 's8', '-'];
  const samples = new Int8Array(execFileSync('ffmpeg', decoding));
  expect(samples.length / 8000).toBeCloseTo(6, 0);
  expect(Math.max(...samples)).toBeGreaterThan(3);
});

test('a show that ends as its music starts leaves the page alive', async () => {
  await app.click(byText(en['common.close']));
  // The first track is an MP3, and the web view's player locks the whole page for good when it is stopped while it
  // still works out what an MP3 holds. Each round ends the show a little later after the music has its source.
  for (let round = 0; round < 20; round++) {
    await app.click(byText(en['header.slideshowTitle']));
    await app.click('[role=dialog] footer button:last-child');
    await app.evaluate(
      async (delayMs) => {
        while (!document.querySelector('audio[src]')) await new Promise((done) => setTimeout(done, 1));
        await new Promise((done) => setTimeout(done, delayMs));
        dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
      },
      (round % 10) * 3,
    );
    await app.waitUntilGone(`[aria-label="${en['header.slideshow']}"]`);
  }
});
