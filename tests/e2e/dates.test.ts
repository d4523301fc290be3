import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { By } from 'selenium-webdriver';
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { AssetDetail, AssetPage } from '../../frontend/src/client/records';
import { en } from '../../frontend/src/i18n/dictionaries/en';
import { makeMedium } from './support/media';
import { waitFor } from './support/waiting';
import { AppWindow, byText } from './support/window';

let app: AppWindow;
const photo = (name: string) => path.join(app.folder, 'Photos', name);
const tile = (name: string) => `[data-asset-id]:has(img[alt="${name}"])`;
const tileDated = (name: string, day: string) =>
  By.xpath(`//*[@data-asset-id][.//img[@alt="${name}"]][contains(., "${day}")]`);
/** A catalog time: the clock where it was taken, kept as if it were UTC. */
const catalogTime = (iso: string) => Date.parse(`${iso}Z`) / 1000;

async function inspect(name: string) {
  await app.click(tile(name));
  await app.find(By.xpath(`//aside//h3[.="${name}"]`));
  return (await app.find('aside')).getText();
}

beforeAll(async () => {
  // Off UTC, where a time read or shown in the wrong clock shifts by an hour or two.
  app = await AppWindow.open({ env: { TZ: 'Europe/Berlin' } });
  const date = (name: string, taken: string) =>
    execFileSync('exiftool', ['-q', '-overwrite_original', `-DateTimeOriginal=${taken}`, photo(name)]);
  const film = (name: string, creationTime: string) =>
    execFileSync('ffmpeg', [
      ...'-v error -f lavfi -i testsrc -t 0.5 -pix_fmt yuv420p'.split(' '),
      ...['-metadata', `creation_time=${creationTime}`, photo(name)],
    ]);
  for (const name of ['scan.jpg', 'evening.jpg', 'new-year.jpg']) makeMedium(photo(name), 'smptebars');
  date('scan.jpg', '1965:06:15 10:30:00');
  date('evening.jpg', '2019:05:03 17:00:00');
  date('new-year.jpg', '2019:12:31 23:30:00');
  // Filmed beside the photo: 17:00:05 in Berlin, in summer time. And half an hour into 2020 there.
  film('evening.mp4', '2019-05-03T15:00:05.000000Z');
  film('new-year.mp4', '2019-12-31T23:30:00.000000Z');
  await app.invoke('add_root_folder', { req: { path: photo(''), read_only: false, xmp_mode: 'off' } });
  await waitFor('the scan', async () => (await app.invoke<{ phase: string }>('get_scan_progress')).phase === 'done');
  await app.find(tile('scan.jpg'));
  await app.press('i');
  await inspect('scan.jpg');
  await app.click(byText(en['inspector.techData']));
});
afterAll(() => app?.close());

test('capture times are the clock where they were taken, in the catalog, the grid and the inspector', async () => {
  const { items } = await app.invoke<AssetPage>('query_assets', { query: { offset: 0, limit: 9 } });
  expect(items.map(({ file_name, taken_at_epoch }) => [file_name, taken_at_epoch])).toEqual([
    ['new-year.mp4', catalogTime('2020-01-01T00:30:00')],
    ['new-year.jpg', catalogTime('2019-12-31T23:30:00')],
    ['evening.mp4', catalogTime('2019-05-03T17:00:05')],
    ['evening.jpg', catalogTime('2019-05-03T17:00:00')],
    ['scan.jpg', catalogTime('1965-06-15T10:30:00')],
  ]);

  await app.find(tileDated('new-year.jpg', '12/31/2019'));
  await app.find(tileDated('new-year.mp4', '01/01/2020'));
  const headers = await app.findAll(By.xpath('//h2 | //h3'));
  const texts = await Promise.all(headers.map((header) => header.getText()));
  expect(texts.filter((text) => /^(\d{4}|[A-Z][a-z]+)$/.test(text))).toEqual(
    expect.arrayContaining(['2020', 'January', '2019', 'December', 'May', '1965', 'June']),
  );

  expect(await inspect('evening.jpg')).toContain('05/03/2019, 05:00');
  expect(await inspect('evening.mp4')).toContain('05/03/2019, 05:00');
  await app.screenshotBothThemes('dates-wall-clock');
});

test('on this day takes the day where the picture was taken', async () => {
  await app.click(byText(en['otd.settingsDesc']));
  const choose = async (day: number, month: string) => {
    const [daySelect, monthSelect] = await app.findAll('select[aria-label="Choose date"]');
    await monthSelect!.findElement(By.xpath(`.//option[.="${month}"]`)).click();
    await daySelect!.findElement(By.xpath(`.//option[.="${day}."]`)).click();
    await app.find(byText(en['otd.title'].replace('{date}', `${month} ${day}`)));
  };
  await choose(31, 'December');
  await app.find('section [title^="new-year.jpg"]');
  expect(await app.findAll('section [title^="new-year.mp4"]')).toHaveLength(0);
  await app.screenshotBothThemes('dates-on-this-day');
  await choose(1, 'January');
  await app.find('section [title^="new-year.mp4"]');
  expect(await app.findAll('section [title^="new-year.jpg"]')).toHaveLength(0);
  await app.click(byText(en['otd.hide']));
});

test('a scan of 1965 is dated in the grid, the timeline, the inspector and the dialog', async () => {
  await app.find(tileDated('scan.jpg', '06/15/1965'));
  await app.find(`[title="${en['grid.jumpToYear'].replace('{year}', '1965')}"]`);
  await app.find(byText('1965 · 1'));

  expect(await inspect('scan.jpg')).toContain('06/15/1965, 10:30');
  await app.screenshotBothThemes('dates-1965');

  // The dialog offers the scan's own date as the fixed one, and saves what is typed as it stands.
  await app.click(byText(en['meta.title']));
  await app.click(byText(en['meta.modeSet']));
  const field = await app.find('input[type="datetime-local"]');
  expect(await field.getAttribute('value')).toBe('1965-06-15T10:30');
  await app.screenshotBothThemes('dates-1965-dialog');
  await app.evaluate(() => {
    const input = document.querySelector<HTMLInputElement>('input[type="datetime-local"]')!;
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!.call(input, '1965-06-15T09:45');
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
  await app.find(By.xpath('//*[contains(., "06/15/1965, 09:45")]'));
  await app.click(byText(en['common.save']));
  await app.waitUntilGone(byText(en['meta.modeSet']));
  const { items } = await app.invoke<AssetPage>('query_assets', { query: { offset: 0, limit: 9 } });
  const scan = await app.invoke<AssetDetail>('get_asset_detail', { assetId: items.at(-1)!.id });
  expect([scan.item.file_name, scan.item.taken_at_epoch, scan.date_source]).toEqual([
    'scan.jpg',
    catalogTime('1965-06-15T09:45:00'),
    'manual',
  ]);
  await app.find(By.xpath('//aside[contains(., "06/15/1965, 09:45")]'));
});
