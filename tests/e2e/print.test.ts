import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { Key } from 'selenium-webdriver';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { en } from '../../frontend/src/i18n/dictionaries/en';
import { makeMedium } from './support/media';
import { waitFor } from './support/waiting';
import { AppWindow, byText } from './support/window';

const PHOTOS = 10;
const MARKUP = '<img src=x>&amp;';
/** In pixels from the print dialog's corner. */
const FIRST_PRINTER = [85, 88];

let app: AppWindow;
const run = (program: string, ...args: string[]) => execFileSync(program, args, { encoding: 'utf8' });

beforeAll(async () => {
  // With no other printer to offer, the dialog saves "output.pdf" in the documents folder.
  app = await AppWindow.open({
    env: { GTK_PRINT_BACKENDS: 'file' },
    prepare({ folder }) {
      fs.mkdirSync(path.join(folder, '.config'), { recursive: true });
      fs.writeFileSync(path.join(folder, '.config/user-dirs.dirs'), 'XDG_DOCUMENTS_DIR="$HOME"\n');
    },
  });
  const photos = path.join(app.folder, 'Photos');
  makeMedium(path.join(photos, '%d.jpg'), 'testsrc=1800x1200', PHOTOS - 1);
  makeMedium(path.join(photos, `${MARKUP}.tiff`), 'smptebars=200x300');
  await app.invoke('add_root_folder', { req: { path: photos, read_only: true, xmp_mode: 'off' } });
  await waitFor('the thumbnails', async () => (await app.findAll('[data-asset-id] img')).length === PHOTOS);
  await app.driver.actions().keyDown(Key.CONTROL).sendKeys('a').keyUp(Key.CONTROL).perform();
  await app.click(byText(en['tools.printPdf']));
  await (await app.find('input[placeholder="2026"]')).sendKeys('<b>Summer</b>');
});
afterAll(() => app?.close());

test.each([
  ['portrait', /595\S* x 84[12]/],
  ['landscape', /84[12]\S* x 595/],
] as const)('ten photos fill two A4 pages in %s', async (orientation, paper) => {
  const pdf = path.join(app.folder, 'output.pdf');
  fs.rmSync(pdf, { force: true });
  await app.click(byText(en[`print.${orientation}`]));
  await app.screenshot('print-dialog');
  await app.click(byText(en['print.submit']));

  const dialog = await app.nativeDialog();
  // Nothing shows when the dialog has found the printer.
  await waitFor('the dialog to accept', async () => {
    if ((await app.desktop.xdotool('getactivewindow')) !== dialog) return true;
    await app.desktop.xdotool('mousemove', '--window', dialog, ...FIRST_PRINTER, 'click', 1);
    await app.desktop.xdotool('key', 'alt+p', 'sleep', 1);
  });
  await app.waitUntilGone('#contact-sheet-print-root');

  const info = await waitFor('the file', () => run('pdfinfo', pdf));
  expect(info).toMatch(/Pages: +2\n/);
  expect(info).toMatch(paper);
  expect(run('pdftotext', pdf, '-')).toContain(MARKUP);
  expect(run('pdftotext', '-f', '2', pdf, '-')).toMatch(/<b>Summer<\/b>[^]*2 ?\/ ?2/);

  const widths = [...run('pdfimages', '-list', pdf).matchAll(/ image +(\d+)/g)].map((match) => Number(match[1]));
  expect(widths).toHaveLength(PHOTOS);
  expect(Math.max(...widths)).toBeLessThan(1000);
});
