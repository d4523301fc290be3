/** How evenly a long list scrolls in a dialog over its darkened, blurred backdrop. */

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { afterAll, beforeAll, test } from 'vitest';
import { AppWindow, byText } from '../tests/e2e/support/window';
import { buildPhotoLibrary } from './support/library';

/** Groups of four copies, as many as the dialog lists. */
const ASSETS = 600;
const COPIES = 4;
const RUNS = 5;
const SCROLL_MS = 3000;
const TARGET_RATIO = 1.5;

let app: AppWindow;

beforeAll(async () => {
  app = await AppWindow.open();
  await buildPhotoLibrary(app, ASSETS, 600);
  // Copies are told apart by their files, so each needs one of its own, not a link.
  for (let id = 1; id <= ASSETS; id++) {
    const file = path.join(app.folder, 'Pictures', `${Math.floor(id / 100)}/${id}.jpg`);
    fs.rmSync(file);
    fs.writeFileSync(file, 'x');
  }
  const sql = `UPDATE assets SET file_hash_partial = 'copy' || (id % ${ASSETS / COPIES}), file_size = 1000`;
  execFileSync('sqlite3', ['-cmd', '.timeout 60000', path.join(app.dataFolder, 'catalog.sqlite'), sql]);
  await app.start();
  await app.click(byText('Duplicates'));
  await app.find('[role=dialog] [role=checkbox] img');
  // As the status pulses while a scan runs, which is when copies are looked for.
  await app.evaluate(() => {
    const status = Object.assign(document.createElement('span'), { className: 'animate-pulse', textContent: 'Scan' });
    document.querySelector('.studio-screen')!.append(status);
  });
}, 300_000);
afterAll(() => app?.close());

/** Scrolls the dialog's list up and down, a step a frame, and answers the median frame. */
function medianFrame(withBlur: boolean): Promise<number> {
  return app.evaluate(
    async (blur, milliseconds) => {
      let style = document.getElementById('without-blur');
      if (!style)
        document.head.append((style = Object.assign(document.createElement('style'), { id: 'without-blur' })));
      style.textContent = blur ? '' : '* { filter: none !important; backdrop-filter: none !important; }';
      const lists = document.querySelectorAll('[role=dialog] .overflow-y-auto');
      const list = lists[lists.length - 1]!;
      await new Promise(requestAnimationFrame);
      const times: number[] = [];
      let step = 30;
      for (const end = performance.now() + milliseconds; performance.now() < end;) {
        if (list.scrollTop + step < 0 || list.scrollTop + step > list.scrollHeight - list.clientHeight) step = -step;
        list.scrollTop += step;
        times.push(await new Promise(requestAnimationFrame));
      }
      const frames = times.slice(1).map((time, index) => time - times[index]!);
      return frames.sort((a, b) => a - b)[Math.floor(frames.length / 2)]!;
    },
    withBlur,
    SCROLL_MS,
  );
}

const median = (values: number[]) => values.toSorted((a, b) => a - b)[Math.floor(values.length / 2)]!;

test('scrolling the duplicates in their dialog', async () => {
  const [blurred, plain, ratios]: [number[], number[], number[]] = [[], [], []];
  for (let run = 0; run < RUNS; run++) {
    blurred.push(await medianFrame(true));
    plain.push(await medianFrame(false));
    ratios.push(blurred.at(-1)! / plain.at(-1)!);
  }
  const ratio = median(ratios);
  console.log(
    `scrolling ${ASSETS / COPIES} groups of duplicates over the blurred backdrop: median frame ${median(blurred).toFixed(0)} ms, ` +
      `without the blur: ${median(plain).toFixed(0)} ms, ` +
      `ratio ${ratio.toFixed(2)} (target ${TARGET_RATIO}: ${ratio <= TARGET_RATIO ? 'met' : 'missed'})`,
  );
});
