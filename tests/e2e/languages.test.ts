import path from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { AppSettings } from '../../frontend/src/client/records';
import { fr } from '../../frontend/src/i18n/dictionaries/fr';
import { makeMedium } from './support/media';
import { AppWindow, byText } from './support/window';

let app: AppWindow;

async function click(...texts: string[]) {
  for (const text of texts) await app.click(byText(text));
}

beforeAll(async () => {
  app = await AppWindow.open();
  const photos = path.join(app.folder, 'Photos');
  makeMedium(path.join(photos, 'bars.jpg'), 'smptebars');
  await app.invoke('add_root_folders_batch', { req: { paths: [photos], read_only: true, xmp_mode: 'off' } });
  await app.find('img[alt="bars.jpg"]');
  const settings = await app.invoke<AppSettings>('get_settings');
  await app.invoke('update_settings', { settings: { ...settings, language: 'fr' } });
  await app.restart();
  await app.find('img[alt="bars.jpg"]');
});
afterAll(() => app?.close());

test('a count takes the form that the web view’s own plural rules choose', async () => {
  // What the dictionaries of Spanish, French and Italian hold a form of their own for.
  const categories = await app.evaluate(() =>
    ['es-ES', 'fr-FR', 'it-IT'].map((locale) => [0, 1, 1e6].map((count) => new Intl.PluralRules(locale).select(count))),
  );
  expect(categories).toEqual([
    ['other', 'one', 'many'],
    ['one', 'one', 'many'],
    ['other', 'one', 'many'],
  ]);
  await app.find(byText('1 élément'));

  await app.click('[data-asset-id]');
  await app.press('i');
  await click(fr['inspector.fileAndPath']);
  for (const text of [fr['inspector.dateSourceFilesystem'], fr['folders.online'], fr['folders.badgeReadOnly']])
    await app.find(byText(text));
  await app.find(byText('1 Photo · 0 Vidéo'));
  await app.evaluate((text) => {
    [...document.querySelectorAll('aside dd')].find((fact) => fact.textContent === text)?.scrollIntoView();
  }, fr['inspector.dateSourceFilesystem']);
  await app.screenshotBothThemes('languages-inspector');

  await click(fr['nav.manageFolders']);
  await app.find(byText('1 fichier'));
  await app.screenshotBothThemes('languages-folders');
  await click(fr['common.close']);
  await app.waitUntilGone('[role=dialog]');

  await click(fr['archive.newFolder']);
  await app.find(byText(fr['archive.nameLabel']));
  await app.screenshotBothThemes('languages-archive-folder');
});
