import fs from 'node:fs';
import path from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { en } from '../../frontend/src/i18n/dictionaries/en';
import { makeMedium } from './support/media';
import { waitFor } from './support/waiting';
import { AppWindow, byText } from './support/window';

const BURST_LENGTH = 120;
const MARKS = '[role="dialog"] button[role="checkbox"]';

let app: AppWindow;
const photo = (name: string) => path.join(app.folder, 'Photos', name);
const tile = (name: string) => `[data-asset-id]:has(img[alt="${name}"])`;
const filesIn = (folder: string) => fs.readdirSync(folder).sort();

async function click(...texts: string[]) {
  for (const text of texts) await app.click(byText(text));
}

async function check(...names: string[]) {
  for (const name of names) await app.click(`${tile(name)} [role="checkbox"]`);
}

function date(file: string, second: number) {
  const time = Date.UTC(2020, 5, 15) / 1000 + second;
  fs.utimesSync(file, time, time);
}

beforeAll(async () => {
  app = await AppWindow.open();
  makeMedium(photo('bars.jpg'), 'smptebars');
  makeMedium(photo('card.jpg'), 'testsrc');
  makeMedium(photo('clock.jpg'), 'rgbtestsrc');
  fs.copyFileSync(photo('bars.jpg'), photo('copy.jpg'));
  fs.writeFileSync(photo('card.aae'), 'edits');
  ['bars', 'card', 'clock', 'copy'].forEach((name, at) => date(photo(`${name}.jpg`), 1000 * (at + 1)));
  makeMedium(photo('burst/shot%d.jpg'), 'testsrc2', BURST_LENGTH);
  for (let shot = 1; shot <= BURST_LENGTH; shot++) date(photo(`burst/shot${shot}.jpg`), shot);

  await app.invoke('add_root_folder', { req: { path: photo(''), read_only: false, xmp_mode: 'off' } });
  await waitFor('the scan', async () => (await app.invoke<{ phase: string }>('get_scan_progress')).phase === 'done');
  await app.find(tile('bars.jpg'));
});
afterAll(() => app?.close());

test('duplicates are compared, and the spare copy goes to the trash', async () => {
  await click(en['tools.duplicatesTitle']);
  // The dialog grows about its middle as its copies come, and the tabs move up.
  await app.find(byText('Group 1 · 2 files'));
  await click(en['dup.tabBurst']);
  await app.find(byText(`Group 1 · ${BURST_LENGTH} files`));
  expect((await app.findAll(MARKS)).length).toBeLessThan(BURST_LENGTH / 2);
  await click(en['dup.autoSelect']);
  await app.screenshotBothThemes('files-bursts');
  await click(en['tools.compare'], '250%');
  await app.screenshotBothThemes('files-compare');
  await app.press(Key.ESCAPE);
  await waitFor('the last shot', async () => {
    await app.evaluate(() => [...document.querySelectorAll('[role="dialog"] [data-index]')].at(-1)?.scrollIntoView());
    return (await app.findAll(byText(`burst/shot${BURST_LENGTH}.jpg`))).length > 0;
  });
  await app.screenshot('files-bursts-end');

  await click(en['dup.tabExact']);
  await app.click(`${MARKS}[title$="/copy.jpg"]`);
  await app.screenshotBothThemes('files-duplicates');
  await click('Delete (1)', en['delete.submitTrash']);
  await app.find(byText(en['dup.noneExact']));
  await app.press(Key.ESCAPE);
  await app.waitUntilGone(tile('copy.jpg'));
  expect(filesIn(path.join(app.folder, '.local/share/Trash/files'))).toEqual(['copy.jpg']);
});

test('a file is renamed, moved with its companion, and deleted for good', async () => {
  await app.click(tile('card.jpg'));
  await app.press('i');
  await click(en['inspector.renameTitle']);
  const name = await app.find(`input[aria-label="${en['inspector.renameTitle']}"]`);
  await name.sendKeys(Key.HOME, 'my ', Key.ENTER);
  await app.find(By.xpath('//aside//h3[.="my card.jpg"]'));
  await app.press('i');

  fs.mkdirSync(photo('Summer/clock.jpg'), { recursive: true });
  await app.click('button[aria-label="Photos"][aria-expanded="false"]');
  await app.find('[title="burst"]');
  await check('my card.jpg', 'clock.jpg');
  await click(en['status.moveFilesTitle']);
  await (await app.find(`input[placeholder="${en['move.subDirPh']}"]`)).sendKeys('Summer');
  await app.screenshotBothThemes('files-move');
  await click(en['move.submit']);
  await app.find(By.xpath('//*[starts-with(text(), "Moved 1 of 2")]'));
  await app.screenshot('files-move-partial');
  await click(en['common.close']);
  expect(filesIn(photo('Summer'))).toEqual(['clock.jpg', 'my card.aae', 'my card.jpg']);
  // The open root in the sidebar shows the folder that the move made.
  await app.find(byText('Summer1'));
  await app.screenshotBothThemes('files-moved-sidebar');

  await check('my card.jpg', 'clock.jpg');
  await app.press(Key.DELETE);
  await click(en['delete.modePermanent']);
  await app.screenshotBothThemes('files-delete');
  await click(en['delete.submitPermanent']);
  await app.waitUntilGone(tile('my card.jpg'));
  await app.waitUntilGone('[title="Summer"]');
  expect(filesIn(photo('Summer'))).toEqual(['clock.jpg']);
  expect(filesIn(photo(''))).toEqual(['Summer', 'bars.jpg', 'burst']);
});

test('the viewer deletes the photo that it shows', async () => {
  await app.driver
    .actions()
    .doubleClick(await app.find(tile('bars.jpg')))
    .perform();
  await app.find(byText(en['lightbox.closeTitle']));
  await app.press(Key.DELETE);
  await click(en['delete.submitTrash']);
  await app.waitUntilGone(byText(en['delete.titleOne']));
  expect(filesIn(path.join(app.folder, '.local/share/Trash/files'))).toEqual(['bars.jpg', 'copy.jpg']);
});

declare global {
  interface Window {
    /** What the page has asked for since it was watched, how many calls are unanswered, and whether the page has
     * stopped waiting for more events. */
    watched?: { sent: string[]; open: number; settled: boolean };
  }
}

test('a move reads the library once, though the move also announces its change', async () => {
  await app.evaluate(() => {
    const watched: NonNullable<Window['watched']> = { sent: [], open: 0, settled: false };
    window.watched = watched;
    // The handler itself cannot be replaced, but the method of its kind can.
    const kind = Object.getPrototypeOf(window.webkit.messageHandlers.ipc);
    const post = kind.postMessage;
    kind.postMessage = function (call: { command: string; args: string }) {
      watched.sent.push(call.command);
      watched.open++;
      return post.call(this, call).finally(() => watched.open--);
    };
    // Armed after the page's own wait for more events, with the same delay, so it ends after that one.
    window.addEventListener('backend:library-updated', () => setTimeout(() => (watched.settled = true), 220));
  });
  await app.press(Key.ESCAPE);
  await app.waitUntilGone(byText(en['lightbox.closeTitle']));
  await check('shot120.jpg', 'shot119.jpg');
  await click(en['status.moveFilesTitle']);
  await (await app.find(`input[placeholder="${en['move.subDirPh']}"]`)).sendKeys('Moved');
  await app.evaluate(() => void (window.watched!.sent = []));
  await click(en['move.submit']);
  await waitFor('the round', () => app.evaluate(() => window.watched!.settled && window.watched!.open === 0));

  const sent = await app.evaluate(() => window.watched!.sent);
  const counts = Object.fromEntries(sent.map((command) => [command, sent.filter((name) => name === command).length]));
  expect(counts).toMatchObject({ move_assets: 1, list_albums: 1, list_tags: 1, get_library_stats: 1, query_assets: 1 });
  expect(Object.values(counts).every((count) => count === 1)).toBe(true);
  expect(filesIn(photo('Moved'))).toEqual(['shot119.jpg', 'shot120.jpg']);
});
