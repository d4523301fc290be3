import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { en } from '../../frontend/src/i18n/dictionaries/en';
import { waitFor } from './support/waiting';
import { AppWindow, byText } from './support/window';

let app: AppWindow;
const inFolder = (...names: string[]) => path.join(app.folder, ...names);

function writeFile(file: string, text: string) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, text, { mode: 0o755 });
}

/** A mail program that notes its arguments, and an ffmpeg that compresses nothing while the file `hold` exists. */
function installStandIns({ folder, desktop }: AppWindow) {
  const applications = path.join(folder, '.local/share/applications');
  writeFile(`${folder}/bin/thunderbird`, `#!/bin/sh\necho "$@" > ${folder}/mail\n`);
  writeFile(
    `${applications}/mail.desktop`,
    `[Desktop Entry]\nType=Application\nName=Mail\nExec=${folder}/bin/thunderbird %u\n`,
  );
  writeFile(`${applications}/mimeapps.list`, '[Default Applications]\nx-scheme-handler/mailto=mail.desktop\n');
  const hold = `case "$*" in *faststart*) while [ -e ${folder}/hold ]; do sleep 0.1; done;; esac`;
  writeFile(`${folder}/bin/ffmpeg`, `#!/bin/sh\n${hold}\nPATH=\${PATH#*:} exec ffmpeg "$@"\n`);
  desktop.env.PATH = `${folder}/bin:${desktop.env.PATH}`;
}

beforeAll(async () => {
  app = await AppWindow.open({ prepare: installStandIns });
  fs.mkdirSync(inFolder('Photos'));
  for (const [name, frames] of Object.entries({ 'bars.jpg': '1', 'clip.mp4': '10' }))
    execFileSync('ffmpeg', [
      '-v',
      'error',
      '-f',
      'lavfi',
      '-i',
      'smptebars',
      '-frames:v',
      frames,
      inFolder('Photos', name),
    ]);
  await app.invoke('add_root_folder', { req: { path: inFolder('Photos'), read_only: true, xmp_mode: 'off' } });
  await waitFor('both thumbnails', async () => (await app.findAll('[data-asset-id] img')).length === 2);
  for (const name of ['bars.jpg', 'clip.mp4'])
    await app.click(`[data-asset-id]:has(img[alt="${name}"]) [role=checkbox]`);
});
afterAll(() => app?.close());

const openDialog = () => app.click(byText(en['status.export']));
const closeDialog = () => app.click('[role=dialog] footer button:first-child');
const start = () => app.click('[role=dialog] footer button:last-child');

test('the checked files are saved as an archive', async () => {
  await openDialog();
  await app.click(byText(en['export.presetOrig']));
  await start();
  await app.chooseInDialog(inFolder('Holiday.zip'));
  await app.find(byText('2 files exported successfully!'));
  await app.screenshot('export-saved');

  const photo = execFileSync('unzip', ['-p', inFolder('Holiday.zip'), 'bars.jpg']);
  expect(photo).toEqual(fs.readFileSync(inFolder('Photos/bars.jpg')));
  await closeDialog();
});

test('a running export is reached from the status bar, cancelled, and then mailed', async () => {
  await app.click(byText(en['header.switchToDark']));
  writeFile(inFolder('hold'), '');
  await openDialog();
  await app.find(byText(en['export.quickPresets']));
  expect(await app.findAll('[role=dialog] [role=status]')).toEqual([]);
  await start();
  await closeDialog();

  await app.click({ xpath: '//footer//button[starts-with(normalize-space(.), "Export: ")]' });
  await app.click(byText(en['export.formatSection']));
  await app.click(byText(en['export.privacyTitle']));
  await app.screenshot('export-running-dark');
  await app.click(byText(en['common.cancel']));
  await app.find({ xpath: '//*[@role="status"][contains(., "Export cancelled")]' });

  fs.rmSync(inFolder('hold'));
  await start();
  await app.find(byText('2 files exported successfully!'));
  const mail = await waitFor('the mail program', () => fs.readFileSync(inFolder('mail'), 'utf8'));
  const [, archive] = /^-compose subject='Fotos \(2\)',attachment='file:\/\/(.*)'$/m.exec(mail)!;
  expect(
    String(execFileSync('unzip', ['-Z1', archive!]))
      .split('\n')
      .sort(),
  ).toEqual(['', 'bars.jpg', 'clip.mp4']);
  await closeDialog();
});

test('the same files become the video of a slideshow', async () => {
  await app.click(byText(en['header.switchToLight']));
  await openDialog();
  await app.click('[role=dialog] [role=radio]:last-child');
  await app.click(byText(en['export.formatSection']));
  await app.click('[role=dialog] option[value="854"]');
  await start();
  await app.chooseInDialog(inFolder('Show.mp4'));
  await app.find(byText(en['slideshow.statusDone']));
  await app.screenshot('export-slideshow');

  const entries = ['-select_streams', 'v', '-show_entries', 'stream=width,height', '-of', 'csv=p=0'];
  expect(String(execFileSync('ffprobe', ['-v', 'error', ...entries, inFolder('Show.mp4')])).trim()).toBe('854,480');
});
