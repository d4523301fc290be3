import fs from 'node:fs';
import path from 'node:path';
import { Key } from 'selenium-webdriver';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { en } from '../../frontend/src/i18n/dictionaries/en';
import { makeMedium } from './support/media';
import { waitFor } from './support/waiting';
import { AppWindow, byText } from './support/window';

let app: AppWindow;
beforeAll(async () => void (app = await AppWindow.open({ prepare: installHoldableFfmpeg })));
afterAll(() => app?.close());

/** The program's ffmpeg waits while the file `hold` exists, and with it a scan that has a video. */
function installHoldableFfmpeg({ folder, desktop }: AppWindow) {
  const script = `#!/bin/sh\nwhile [ -e "$HOME/hold" ]; do sleep 0.1; done\nPATH=\${PATH#*:} exec ffmpeg "$@"\n`;
  fs.writeFileSync(path.join(folder, 'ffmpeg'), script, { mode: 0o755 });
  desktop.env.PATH = `${folder}:${desktop.env.PATH}`;
}

/** Waits until the grid shows the thumbnails of exactly these files. */
function waitForThumbnails(...names: string[]) {
  return waitFor(`the thumbnails of ${names}`, async () => {
    const shown = await app.evaluate(() =>
      [...document.querySelectorAll<HTMLImageElement>('[data-asset-id] img')]
        .filter((image) => image.naturalWidth > 0)
        .map((image) => image.alt),
    );
    return String(shown.sort()) === String(names.sort());
  });
}

test('a linked folder fills the grid during its scan, follows a rescan, and leaves it when unlinked', async () => {
  const photos = path.join(app.folder, 'Photos');
  makeMedium(path.join(photos, 'bars.jpg'), 'smptebars');
  makeMedium(path.join(photos, '2020/card.png'), 'testsrc');
  makeMedium(path.join(photos, '2020/clip.mp4'), 'testsrc2', 10);

  await app.click(byText(en['nav.manageFolders']));
  await (await app.find(`input[placeholder="${en['folders.pathPlaceholder']}"]`)).sendKeys(photos);
  const hold = path.join(app.folder, 'hold');
  fs.writeFileSync(hold, '');
  await app.click(byText(en['folders.linkBtn']));
  await waitFor('the tiles', async () => (await app.findAll('[data-asset-id]')).length === 3);
  expect(await app.invoke('get_scan_progress')).toMatchObject({ is_scanning: true });
  fs.rmSync(hold);
  await waitForThumbnails('bars.jpg', 'card.png', 'clip.mp4');
  await app.screenshot('indexing-linked');

  fs.renameSync(path.join(photos, '2020'), path.join(app.folder, '2020'));
  await app.click(`article [title="${en['nav.rescanAll']}"]`);
  await waitForThumbnails('bars.jpg');

  // The box that asks first keeps the root on Enter, and removes it only on its own button.
  await app.click(byText(en['folders.unlink']));
  await app.screenshotBothThemes('indexing-unlink');
  await app.press(Key.ENTER);
  await app.waitUntilGone(byText(en['folders.unlinkConfirm']));
  expect(await app.invoke('list_root_folders')).toHaveLength(1);
  await app.click(byText(en['folders.unlink']));
  await app.click(byText(en['folders.unlinkConfirm']));
  await app.find(byText(en['folders.noneLinked']));
  await waitForThumbnails();
});

test('what other programs do in a linked folder reaches the grid without a scan', async () => {
  const photos = path.join(app.folder, 'Watched');
  makeMedium(path.join(photos, 'old.jpg'), 'smptebars');
  await app.invoke('add_root_folder', { req: { path: photos, read_only: true, xmp_mode: 'off' } });
  await waitForThumbnails('old.jpg');

  makeMedium(path.join(photos, 'new/folder/clip.mp4'), 'testsrc2', 10);
  fs.renameSync(path.join(photos, 'old.jpg'), path.join(photos, 'renamed.jpg'));
  await waitForThumbnails('clip.mp4', 'renamed.jpg');
  await app.restart();
  await waitForThumbnails('clip.mp4', 'renamed.jpg');

  fs.rmSync(path.join(photos, 'new'), { recursive: true });
  makeMedium(path.join(photos, 'card.png'), 'testsrc');
  await waitForThumbnails('card.png', 'renamed.jpg');
  await app.screenshot('indexing-watched');
});
