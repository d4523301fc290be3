import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { AiJobProgress, AiStatus, ScanProgress } from '../../frontend/src/client/records';
import { waitFor } from './support/waiting';
import { AppWindow, PROGRAM, byText } from './support/window';

const MODELS = path.join(path.dirname(PROGRAM), 'test-data/models');

let app: AppWindow;
const inFolder = (...steps: string[]) => path.join(app.folder, ...steps);

function paint(file: string, picture: string, ...options: string[]) {
  execFileSync('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', picture, ...options, file]);
}

/** Puts an ffmpeg first on the program's search path that waits for as long as the file `hold` exists. */
function installHesitantFfmpeg({ folder, desktop }: AppWindow) {
  const script = `#!/bin/sh\nwhile [ -e ${folder}/hold ]; do sleep 0.05; done\nPATH=\${PATH#*:} exec ffmpeg "$@"\n`;
  fs.mkdirSync(path.join(folder, 'bin'));
  fs.writeFileSync(path.join(folder, 'bin/ffmpeg'), script, { mode: 0o755 });
  desktop.env.PATH = `${folder}/bin:${desktop.env.PATH}`;
}

beforeAll(async () => {
  app = await AppWindow.open({ prepare: installHesitantFfmpeg });
  fs.mkdirSync(inFolder('photos'));
  paint(inFolder('photos/a.jpg'), 'color=red:64x48', '-frames:v', '1');
  paint(inFolder('photos/b.jpg'), 'color=lime:64x48', '-frames:v', '1');
  paint(inFolder('photos/clip.mp4'), "color=yellow:64x48:d=12,drawbox=c=blue:t=fill:enable='between(t,6,9)'");

  await app.invoke('add_root_folder', {
    req: { path: inFolder('photos'), read_only: false, xmp_mode: 'off', exclude_patterns: [] },
  });
  await waitFor('the scan', async () => (await app.invoke<ScanProgress>('get_scan_progress')).phase === 'done');
  await app.driver.navigate().refresh();
});
afterAll(() => app?.close());

async function endOfAnalysis() {
  return waitFor('the end of the analysis', async () => {
    const progress = await app.invoke<AiJobProgress>('get_ai_job_progress');
    return progress.is_running ? undefined : progress.message;
  });
}

async function openAiSettings() {
  await app.click(byText('Settings & Options'));
  await app.click(byText('Local AI'));
}

async function closeSettings() {
  await app.click('[role=dialog] button[title=Close]');
  await app.waitUntilGone('[role=dialog]');
}

async function search(text: string, firstHit: string) {
  await app.click('[role=search] label button');
  await (await app.find('[role=search] input')).sendKeys(text);
  await waitFor(`${firstHit} to lead`, () =>
    app.evaluate((name) => document.querySelector<HTMLImageElement>('[data-asset-id] img')?.alt === name, firstHit),
  );
}

test('a search without the models says where to get them', async () => {
  await openAiSettings();
  await app.click('[role=switch][aria-label="Index semantically"]');
  await closeSettings();

  await app.click(byText('Toggle semantic AI search'));
  await (await app.find('[role=search] input')).sendKeys('dog');

  await app.find(
    byText('Semantic search model (SigLIP 2) is not installed yet. Please download it under Settings → Local AI.'),
  );
});

test('the settings import the models and run the analysis, which the status bar pauses', async () => {
  await openAiSettings();
  await app.click(byText('Import models locally…'));
  await app.chooseInDialog(MODELS);
  await app.find(byText('Ready locally'));

  const start = { xpath: '//button[normalize-space(.)="Index semantically"]' };
  fs.writeFileSync(inFolder('hold'), '');
  await app.click(start);
  await closeSettings();
  await app.click({ xpath: '//button[starts-with(normalize-space(.), "Semantic indexing (CPU)")]' });
  await app.find(byText('AI analysis paused'));

  await openAiSettings();
  await app.find(byText('Resume'));
  await app.screenshot('ai-paused');
  await app.click(byText('Cancel'));
  await app.waitUntilGone(byText('AI analysis paused'));
  expect(await endOfAnalysis()).toContain('abgebrochen');

  fs.rmSync(inFolder('hold'));
  await app.click(start);
  await closeSettings();
  expect(await endOfAnalysis()).toContain('abgeschlossen');
  expect(await app.invoke<AiStatus>('get_ai_status')).toMatchObject({
    semantic_indexed_assets: 3,
    total_video_keyframes: 4,
  });
});

test('a typed description finds the photo, and the moment of a video', async () => {
  await search('a green meadow', 'b.jpg');
  await search('Rot', 'a.jpg');
  await search('blue sky', 'clip.mp4');

  await app.find({ xpath: '//*[contains(., "matching second (e.g. 0:07)")]' });
  await app.screenshot('ai-search');

  // Playing from the start would get there too, so it is the first frames that count.
  await app.evaluate(() => {
    const note = ({ target }: Event) => {
      const { currentTime, dataset } = target as HTMLVideoElement;
      if (currentTime > 0) dataset.startedAt ??= String(currentTime);
    };
    document.addEventListener('timeupdate', note, true);
  });
  await app.driver
    .actions()
    .doubleClick(await app.find('[data-asset-id] img[alt="clip.mp4"]'))
    .perform();
  const video = await app.find('video[data-started-at]');
  expect(Number(await video.getAttribute('data-started-at'))).toBeGreaterThan(7);
});
