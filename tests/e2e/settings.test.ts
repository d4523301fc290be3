import fs from 'node:fs';
import path from 'node:path';
import { By } from 'selenium-webdriver';
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { AiStatus, AppSettings } from '../../frontend/src/client/records';
import { de } from '../../frontend/src/i18n/dictionaries/de';
import { en } from '../../frontend/src/i18n/dictionaries/en';
import { makeMedium } from './support/media';
import { waitFor } from './support/waiting';
import { AppWindow, PROGRAM, byText } from './support/window';

const MODELS = path.join(path.dirname(PROGRAM), 'test-data/models');

let app: AppWindow;
const button = (text: string) => By.xpath(`//button[normalize-space(.)="${text}"]`);
const switchOf = (label: string) => `[role=switch][aria-label="${label}"]`;
const stored = (): AppSettings => JSON.parse(fs.readFileSync(path.join(app.dataFolder, 'settings.json'), 'utf8'));

async function click(...texts: string[]) {
  for (const text of texts) await app.click(byText(text));
}

beforeAll(async () => {
  app = await AppWindow.open();
  const photos = path.join(app.folder, 'Photos');
  makeMedium(path.join(photos, 'live.jpg'), 'testsrc2');
  makeMedium(path.join(photos, 'live.mov'), 'testsrc2', 50);
  await app.invoke('add_root_folders_batch', { req: { paths: [photos], read_only: false, xmp_mode: 'off' } });
  await app.find('img[alt="live.jpg"]');
  await app.find('img[alt="live.mov"]');
  await click(en['nav.options']);
});
afterAll(() => app?.close());

test('stacks and thumbnails are rebuilt, and the notices can be read', async () => {
  await app.click(button(en['settings.rebuildStacks']));
  await app.find(byText('1 Live · 0 Burst (2)'));
  await app.screenshot('settings-general');

  await click(en['settings.tabSystem'], en['settings.rebuildThumbs']);
  // The answer and the cache's sizes push the sections below them down, and a click must not race them.
  await app.find(byText(en['settings.thumbsQueued']));
  await app.find(byText('Thumbnails'));
  await click(en['settings.techPaths']);
  await app.find(byText(`DB: ${app.dataFolder}/catalog.sqlite`));
  await click(en['settings.licensesTitle']);
  await app.find(By.xpath('//pre[starts-with(., "Tolvek frameGrove — Third-Party")]'));
  await app.screenshot('settings-system');
});

test('models are imported from a folder, and the analysis runs with them', async () => {
  await app.click(button(en['settings.tabAi']));
  await app.click(switchOf(en['settings.aiScanSemantic']));
  await app.click(button(en['settings.aiScanSemantic']));
  await app.find(By.xpath('//*[@role="alert"][contains(., "is not installed yet")]'));
  await app.screenshot('settings-ai');

  await click(en['settings.aiImportLocal']);
  await app.chooseInDialog(MODELS);
  await app.find(byText(en['settings.aiLocalReady']));
  await app.click(button(en['settings.aiScanSemantic']));
  await waitFor('the vectors', async () => (await app.invoke<AiStatus>('get_ai_status')).semantic_indexed_assets === 2);
});

test('several quick changes all show at once, reach the file and outlast the program', async () => {
  await click(en['settings.tabModules']);
  await app.find(switchOf(en['nav.albums']));
  await app.evaluate(() => {
    document.querySelectorAll<HTMLElement>('[role=dialog] [role=switch]').forEach((control) => control.click());
  });
  await click(en['settings.tabGeneral'], en['settings.themeDark'], '#D6D3D1', 'Deutsch', de['settings.tabModules']);
  await app.screenshot('settings-modules');

  await waitFor('the file', () => stored().language === 'de');
  expect(stored()).toMatchObject({ theme: 'dark', theme_explicit: true, canvas_bg: '#d6d3d1' });
  expect(Object.values(stored().features).filter((on) => !on)).toHaveLength(8);

  await app.restart();
  await app.find(byText(de['nav.options']));
  expect(await app.findAll(byText(de['nav.map']))).toEqual([]);
  expect(await app.evaluate(() => document.documentElement.className)).toBe('dark');
  await waitFor('the canvas colour', () =>
    app.evaluate(() => getComputedStyle(document.querySelector('main')!).backgroundColor === 'rgb(214, 211, 209)'),
  );

  const textColorOf = async (selector: string) => (await app.find(selector)).getCssValue('color');
  expect(await textColorOf('[data-media-grid] h2'), 'headings suit the light canvas').not.toBe(
    await textColorOf('body'),
  );
});
