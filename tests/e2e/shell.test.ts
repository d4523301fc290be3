import { execFileSync } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import path from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { assetUrl } from '../../frontend/src/client/bridge';
import { waitFor } from './support/waiting';
import { AppWindow, PROGRAM } from './support/window';

const PIXEL = 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==';

let app: AppWindow;
beforeAll(async () => void (app = await AppWindow.open()));
afterAll(() => app?.close());

/** Starts a script that a native dialog will hold up, and gives a way to wait for its result. */
async function begin(script: string) {
  await app.driver.executeScript(`window.outcome = null; setTimeout(async () => (window.outcome = [await ${script}]))`);
  return async () =>
    (await waitFor('the outcome', () => app.driver.executeScript<unknown[]>('return window.outcome')))[0];
}

const beginDialog = (kind: string, options: object) =>
  begin(
    `webkit.messageHandlers.ipc.postMessage(${JSON.stringify({ command: `plugin:dialog|${kind}`, args: JSON.stringify({ options }) })}).then(JSON.parse)`,
  );

test('the page opens at its size, in a language that Intl knows', async () => {
  expect(
    await app.evaluate(() => [location.origin, innerWidth, innerHeight, new Intl.NumberFormat().format(1000)]),
  ).toEqual(['app://localhost', 1440, 900, '1,000']);
});

test('commands answer, refuse, and send their events first', async () => {
  const order = await app.evaluate(async () => {
    const seen: unknown[] = [];
    addEventListener('backend:scan-progress', (event) => seen.push((event as CustomEvent).detail.is_paused), {
      once: true,
    });
    await window.webkit.messageHandlers.ipc.postMessage({ command: 'set_scan_paused', args: '{"paused":true}' });
    return [...seen, 'answer'];
  });
  expect(order).toEqual([true, 'answer']);

  await expect(app.invoke('open_external_path', { path: '/nö' })).rejects.toThrow('Datei nicht gefunden: /nö');
  await expect(app.invoke('plugin:window|close')).rejects.toThrow('not allowed');
  await expect(app.invoke('plugin:opener|open_url', { url: 'file:///etc/passwd' })).rejects.toThrow('Not allowed');
});

test('regular files of the library load under any name, and nothing else does', async () => {
  const library = path.join(app.folder, 'Library');
  const picture = path.join(library, 'ä #1?%41\\.png');
  const fifo = path.join(library, 'fifo.png');
  const outside = path.join(app.folder, 'outside.png');
  const link = path.join(library, 'link.png');
  fs.mkdirSync(library);
  fs.writeFileSync(picture, PIXEL, 'base64');
  fs.copyFileSync(picture, outside);
  fs.symlinkSync(outside, link);
  execFileSync('mkfifo', [fifo]);
  const root = await app.invoke<{ id: number }>('add_root_folder', {
    req: { path: library, read_only: false, xmp_mode: 'off' },
  });

  const widths = await app.evaluate(
    (urls) =>
      Promise.all(
        urls.map(
          (src) =>
            new Promise((done) => {
              const image = Object.assign(new Image(), { src });
              image.onload = image.onerror = () => done(image.naturalWidth);
            }),
        ),
      ),
    [
      assetUrl(picture),
      `${assetUrl(picture)}?v=2`,
      assetUrl(fifo),
      assetUrl(library),
      assetUrl(outside),
      assetUrl(link),
    ],
  );
  expect(widths).toEqual([1, 1, 0, 0, 0, 0]);
  const refused = [outside, link, path.join(app.dataFolder, 'catalog.sqlite'), '/proc/self/environ'];
  const statuses = await app.evaluate(
    (urls) => Promise.all(urls.map(async (url) => (await fetch(url)).status)),
    refused.map(assetUrl),
  );
  expect(statuses).toEqual([403, 403, 403, 403]);
  await app.invoke('remove_root_folder', { id: root.id });
  expect(await app.evaluate(async (url) => (await (await fetch(url)).blob()).type, assetUrl(picture))).toBe(
    'image/png',
  );
});

test('foreign scripts do not run, and the page cannot be left', async () => {
  const script = path.join(app.folder, 'foreign.js');
  fs.writeFileSync(script, 'window.intruded = true');
  const violated = await app.evaluate(
    (src) =>
      new Promise((done) => {
        addEventListener('securitypolicyviolation', (event) => done(event.effectiveDirective), { once: true });
        document.body.append(Object.assign(document.createElement('script'), { src }));
      }),
    assetUrl(script),
  );
  expect(violated).toMatch(/^script-src/);

  await app.evaluate((url) => void setTimeout(() => location.assign(url)), assetUrl(script));
  await app.invoke('get_settings');
  expect(await app.evaluate(() => [location.href, 'intruded' in window])).toEqual(['app://localhost/', false]);
});

test('the folder chooser answers what was chosen, or null', async () => {
  const folder = path.join(app.folder, 'Fotos 2020');
  fs.mkdirSync(folder);
  const chosen = await beginDialog('open', { title: 'Link', directory: true, multiple: true });
  await app.chooseInDialog(folder);
  expect(await chosen()).toEqual([folder]);

  const cancelled = await beginDialog('open', { title: 'Link', directory: true });
  await app.answerConfirm(false);
  expect(await cancelled()).toBeNull();
});

test('the save chooser adds the extension before it asks about replacing', async () => {
  const existing = path.join(app.folder, 'export.2020.zip');
  fs.writeFileSync(existing, '');
  const chosen = await beginDialog('save', {
    title: 'Save',
    defaultPath: 'a.zip',
    filters: [{ name: 'ZIP', extensions: ['zip'] }],
  });
  const chooser = await app.chooseInDialog(path.join(app.folder, 'export.2020'));
  await app.answerConfirm(true, chooser);
  expect(await chosen()).toBe(existing);
});

test.each([true, false])('confirm answers %s from our own box', async (ok) => {
  const answer = await begin('confirm("Sure?")');
  await app.answerConfirm(ok);
  expect(await answer()).toBe(ok);
});

/** How many colours a line of the screen holds. */
function colours(line: Buffer): number {
  const seen = new Set<number>();
  for (let offset = 0; offset < line.length; offset += 4) seen.add(line.readUInt32LE(offset) & 0xffffff);
  return seen.size;
}

test('a crashed page comes back, and closing the window ends the program cleanly', async () => {
  await app.quit();
  const program = app.desktop.launch(PROGRAM, []);
  const exited = once(program, 'exit');
  await waitFor(
    'the window',
    async () => (await app.desktop.xdotool('getactivewindow', 'getwindowpid')) === String(program.pid),
  );
  expect(await app.desktop.xdotool('getactivewindow', 'getwindowname')).toBe('Tolvek frameGrove');

  const pageProcess = () => Number(execFileSync('pgrep', ['-n', '-P', String(program.pid), 'WebKitWebProces']));
  // A page process killed while it is still being launched takes WebKit's own process down with it, so the page
  // must have been drawn first: a line across the window then holds many colours.
  await waitFor('the page to be drawn', () => colours(app.desktop.screenLine(450)) > 8);
  const first = pageProcess();
  process.kill(first, 'SIGKILL');
  await waitFor('a new page', () => pageProcess() !== first);

  await app.desktop.xdotool('key', 'alt+F4');
  expect(await exited).toEqual([0, null]);
});
