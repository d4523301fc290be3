import fs from 'node:fs';
import path from 'node:path';
import { afterAll, beforeAll, test } from 'vitest';
import { en } from '../../frontend/src/i18n/dictionaries/en';
import { makeMedium } from './support/media';
import { waitFor } from './support/waiting';
import { AppWindow, byText } from './support/window';

let app: AppWindow;
beforeAll(async () => void (app = await AppWindow.open()));
afterAll(() => app?.close());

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

test('a linked folder fills the grid, follows a rescan, and leaves it when unlinked', async () => {
  const photos = path.join(app.folder, 'Photos');
  makeMedium(path.join(photos, 'bars.jpg'), 'smptebars');
  makeMedium(path.join(photos, '2020/card.png'), 'testsrc');
  makeMedium(path.join(photos, '2020/clip.mp4'), 'testsrc2', 10);

  await app.click(byText(en['nav.manageFolders']));
  await (await app.find(`input[placeholder="${en['folders.pathPlaceholder']}"]`)).sendKeys(photos);
  await app.click(byText(en['folders.linkBtn']));
  await waitForThumbnails('bars.jpg', 'card.png', 'clip.mp4');
  await app.screenshot('indexing-linked');

  fs.renameSync(path.join(photos, '2020'), path.join(app.folder, '2020'));
  await app.click(`article [title="${en['nav.rescanAll']}"]`);
  await waitForThumbnails('bars.jpg');

  await app.click(byText(en['folders.unlink']));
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
