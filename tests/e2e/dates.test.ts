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
const localDay = (iso: string) =>
  new Date(iso).toLocaleDateString('en-US', { day: '2-digit', month: '2-digit', year: 'numeric' });

beforeAll(async () => {
  app = await AppWindow.open();
  makeMedium(photo('scan.jpg'), 'smptebars');
  makeMedium(photo('later.jpg'), 'testsrc');
  const date = (name: string, taken: string) =>
    execFileSync('exiftool', ['-q', '-overwrite_original', `-DateTimeOriginal=${taken}`, photo(name)]);
  date('scan.jpg', '1965:06:15 10:30:00');
  date('later.jpg', '2019:05:03 10:11:12');
  await app.invoke('add_root_folder', { req: { path: photo(''), read_only: false, xmp_mode: 'off' } });
  await waitFor('the scan', async () => (await app.invoke<{ phase: string }>('get_scan_progress')).phase === 'done');
  await app.find(tile('scan.jpg'));
});
afterAll(() => app?.close());

test('a scan of 1965 is dated in the grid, the timeline and the inspector', async () => {
  const day = localDay('1965-06-15T10:30:00Z');
  await app.find(By.xpath(`//*[@data-asset-id][.//img[@alt="scan.jpg"]][contains(., "${day}")]`));
  await app.find(`[title="${en['grid.jumpToYear'].replace('{year}', '1965')}"]`);
  await app.find(byText('1965 · 1'));

  await app.press('i');
  await app.click(tile('scan.jpg'));
  await app.find(By.xpath('//aside//h3[.="scan.jpg"]'));
  await app.click(byText(en['inspector.techData']));
  const details = await (await app.find('aside')).getText();
  expect(details).toContain(day);
  await app.screenshotBothThemes('dates-1965');

  // The dialog offers the scan's own date as the fixed one, and saves it.
  await app.click(byText(en['meta.title']));
  await app.click(byText(en['meta.modeSet']));
  const field = await app.find('input[type="datetime-local"]');
  expect(await field.getAttribute('value')).toMatch(/^1965-06-1[45]T/);
  await app.screenshotBothThemes('dates-1965-dialog');
  await app.click(byText(en['common.save']));
  await app.waitUntilGone(byText(en['meta.modeSet']));
  const { items } = await app.invoke<AssetPage>('query_assets', { query: { offset: 0, limit: 9 } });
  const scan = await app.invoke<AssetDetail>('get_asset_detail', { assetId: items[1]!.id });
  expect([scan.item.file_name, scan.item.taken_at_epoch, scan.date_source]).toEqual([
    'scan.jpg',
    -143_472_600,
    'manual',
  ]);
});
