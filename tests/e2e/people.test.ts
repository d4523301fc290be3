import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { Key } from 'selenium-webdriver';
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Person, ScanProgress } from '../../frontend/src/client/records';
import { waitFor } from './support/waiting';
import { AppWindow, PROGRAM, byText } from './support/window';

const TEST_DATA = path.join(path.dirname(PROGRAM), 'test-data');

/** To the stand-in models each bright half of a photo is a face, and its colour says whose. */
const PHOTOS = {
  'a.png': ['red', 'lime'],
  'b.png': ['red', 'black'],
  'c.png': ['red', 'blue'],
  'd.png': ['lime', 'black'],
  'e.png': ['white', 'black'],
};

let app: AppWindow;
const inFolder = (...steps: string[]) => path.join(app.folder, ...steps);

beforeAll(async () => {
  app = await AppWindow.open();
  fs.mkdirSync(inFolder('photos'));
  for (const [name, [left, right]] of Object.entries(PHOTOS)) {
    const picture = `color=${left}:640x320,drawbox=x=320:w=320:c=${right}:t=fill`;
    execFileSync('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', picture, '-frames:v', '1', inFolder('photos', name)]);
  }
  await app.invoke('add_root_folder', {
    req: { path: inFolder('photos'), read_only: false, xmp_mode: 'off', exclude_patterns: [] },
  });
  await waitFor('the scan', async () => (await app.invoke<ScanProgress>('get_scan_progress')).phase === 'done');
});
afterAll(() => app?.close());

const card = (name: string) => `article[aria-label="${name}"]`;
const tile = (name: string) => `[data-asset-id] img[alt="${name}"]`;
const listPersons = () => app.invoke<Person[]>('list_persons', { includeHidden: true });

async function useCard(name: string, control: string) {
  await app.driver
    .actions()
    .move({ origin: await app.find(card(name)) })
    .perform();
  await app.click(`${card(name)} [title="${control}"]`);
}

/** "name photos" of each person, in the order of the list. */
async function expectPersons(...expected: string[]) {
  const lines = async () => (await listPersons()).map(({ name, asset_count }) => `${name ?? '?'} ${asset_count}`);
  await waitFor(`the persons ${expected}`, async () => String(await lines()) === String(expected));
}

test('with the models imported, the analysis groups the faces', async () => {
  await app.click(byText('People'));
  await app.find(byText('Download once'));
  await app.screenshot('people-empty');
  for (const folder of ['models', 'face-detector'])
    await app.invoke('import_ai_models_from_dir', { dir: path.join(TEST_DATA, folder) });

  await app.click(byText('Scan faces'));
  await app.find(byText('Recognized people (4)'));
  await expectPersons('? 3', '? 2', '? 1', '? 1');
  await waitFor('the covers', () =>
    app.evaluate(() => document.querySelector<HTMLImageElement>('article img')?.naturalWidth === 160),
  );
});

test('persons are named, merged, hidden and matched', async () => {
  const [red, green, third, fourth] = (await listPersons()).map(({ id }) => `Unnamed #${id}`);
  for (const [group, name] of [
    [red!, 'Anna'],
    [green!, 'Ben'],
  ] as const) {
    await useCard(group, 'Rename person');
    await (await app.find(`${card(group)} input[type=text]`)).sendKeys(name, Key.ENTER);
    await app.find(card(name));
  }

  await useCard(third!, 'Merge with another person');
  await useCard('Anna', 'Select for group photos');
  await app.screenshot('people-merging');
  await app.click(card(fourth!));
  await app.waitUntilGone(card(third!));
  await expectPersons('Anna 3', 'Ben 2', '? 2');

  await useCard(fourth!, 'Hide person');
  await app.waitUntilGone(card(fourth!));
  await app.click(byText('Show hidden'));
  await app.find(card(fourth!));

  await app.click(byText('Match unnamed'));
  await app.find(byText('No further matches found.'));
});

test('two persons together show the photo that has both', async () => {
  await useCard('Ben', 'Select for group photos');
  await app.click(byText('Show photos together'));
  await app.find(byText('Anna + Ben'));
  await app.waitUntilGone(tile('b.png'));
  await app.find(tile('a.png'));
  expect(await app.findAll('[data-asset-id]')).toHaveLength(1);
});

test('the inspector splits a face off and gives it back', async () => {
  await app.click(tile('a.png'));
  await app.press('i');
  await app.click(byText('Assign or rename person'));
  await app.screenshot('people-inspector');
  await app.click(byText('Split'));
  await expectPersons('Anna 3', 'Ben 1', '? 2', '? 1');

  await app.click(byText('Name'));
  await app.click({ xpath: '//fieldset//button[span="Ben"]' });
  await expectPersons('Anna 3', 'Ben 2', '? 2');
});

test('the viewer names a face, dismisses it and finds it again', async () => {
  const box = (label: string) => ({ xpath: `//button[@data-face-ui][.="${label}"]` });
  await app.driver
    .actions()
    .doubleClick(await app.find(tile('a.png')))
    .perform();
  await app.find(byText('Show or hide faces (Key T)'));
  await app.press('t');

  await app.click(box('Ben'));
  await (await app.find('[data-face-ui] input')).sendKeys(Key.END, 'te 3');
  await waitFor('the whole popover to be in sight', () =>
    app.evaluate(() => {
      const { top, bottom } = document.querySelector('[data-face-ui] fieldset')!.getBoundingClientRect();
      return top >= 0 && bottom <= innerHeight;
    }),
  );
  await app.screenshot('people-viewer');
  await app.press(Key.ENTER);
  await app.click(box('Bente 3'));
  await app.press(Key.ESCAPE);
  await app.waitUntilGone('[data-face-ui] input');

  await app.click(box('Bente 3'));
  await app.click(byText('Not a face'));
  await app.waitUntilGone(box('Bente 3'));
  await app.click('[role=dialog] [title="Re-detect faces in this photo"]');
  await app.find(box('Ben'));
  await expectPersons('Anna 3', 'Ben 2', '? 2');
});
