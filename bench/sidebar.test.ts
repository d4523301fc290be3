/** How the sidebar holds up with a large tree of tags and of albums. */

import fs from 'node:fs';
import type { WebElement } from 'selenium-webdriver';
import { afterAll, beforeAll, test } from 'vitest';
import { byText, AppWindow } from '../tests/e2e/support/window';
import { linkEmptyRoot, runCatalogSql } from './support/library';

const ASSETS = 20_000;
const TAGS = 10_000;
/** The tops of the tag trees; below them every tag has three to nine levels. */
const TAG_ROOTS = 40;
const ALBUMS = 2_000;
const ALBUM_FOLDERS = 220;
const FOLDER_DEPTH = 6;
/** An album in the sixth folder of the first chain. */
const DEEP_ALBUM = 1105;
const LIMITS = { frameMs: 100, elements: 5_000, readyMs: 300 };
/** Frames are still watched this long after a view is ready, for work that follows its first paint. */
const SETTLE_MS = 600;

let app: AppWindow;

interface Node {
  id: number;
  name: string;
  parent: number | null;
  path: string;
  depth: number;
}

/** Tags in `TAG_ROOTS` trees; each new tag hangs below an earlier one whose depth leaves it three to nine levels. */
function makeTags(): Node[] {
  const tags: Node[] = [];
  for (let id = 1; id <= TAGS; id++) {
    const name = `Tag ${id}`;
    if (id <= TAG_ROOTS) {
      tags.push({ id, name, parent: null, path: name, depth: 0 });
      continue;
    }
    const wanted = 2 + ((id * 7) % 7);
    let parent = tags[(id * 7919) % tags.length]!;
    while (parent.depth >= wanted) parent = tags[parent.parent! - 1]!;
    while (parent.depth < wanted - 1 && tags.length > 0) {
      const below = tags.find((tag) => tag.parent === parent.id);
      if (!below) break;
      parent = below;
    }
    tags.push({ id, name, parent: parent.id, path: `${parent.path} > ${name}`, depth: parent.depth + 1 });
  }
  return tags;
}

/** Folders in chains `FOLDER_DEPTH` deep, then albums spread over them and the top level. */
function makeAlbums(): Node[] {
  const albums: Node[] = [];
  for (let id = 1; id <= ALBUMS; id++) {
    const isFolder = id <= ALBUM_FOLDERS;
    const parent = isFolder
      ? id % FOLDER_DEPTH === 1
        ? null
        : id - 1
      : id % 3 === 0
        ? null
        : 1 + (id % ALBUM_FOLDERS);
    albums.push({ id, name: `${isFolder ? 'Folder' : 'Album'} ${id}`, parent, path: '', depth: 0 });
  }
  return albums;
}

const quote = (text: string) => `'${text.replaceAll("'", "''")}'`;
const nullable = (id: number | null) => (id === null ? 'NULL' : String(id));

function fillCatalog() {
  const tags = makeTags().map((tag) => `(${tag.id}, ${quote(tag.name)}, ${nullable(tag.parent)}, ${quote(tag.path)})`);
  const albums = makeAlbums().map(
    (album) =>
      `(${album.id}, ${quote(album.name)}, ${nullable(album.parent)}, ${album.id <= ALBUM_FOLDERS ? 1 : 0}, 0, 1)`,
  );
  const sql = `
    BEGIN;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${ASSETS})
    INSERT INTO assets (id, root_id, rel_path, rel_dir, file_name, file_hash_partial, file_size, media_type, format_tag,
                        taken_at_epoch, thumb_ready)
    SELECT i, 1, i || '.jpg', '', i || '.jpg', i, 1, 'image', 'JPG', 1720000000 - i * 6000, 0 FROM n;
    INSERT INTO media_meta (asset_id, width, height) SELECT id, 4000, 3000 FROM assets;
    INSERT INTO tags (id, name, parent_id, full_path) VALUES ${tags.join(',\n')};
    INSERT INTO asset_tags (asset_id, tag_id) SELECT 1 + (id * 13 + k) % ${ASSETS}, id FROM tags, (SELECT 0 AS k UNION ALL SELECT 1);
    INSERT INTO albums (id, name, parent_id, is_folder, is_smart, created_at) VALUES ${albums.join(',\n')};
    INSERT INTO album_assets (album_id, asset_id) SELECT id, 1 + id * 3 % ${ASSETS} FROM albums WHERE is_folder = 0;
    COMMIT;`;
  runCatalogSql(app, sql);
}

beforeAll(async () => {
  app = await AppWindow.open();
  await linkEmptyRoot(app);
  fillCatalog();
  await app.start();
  await app.find('[data-album-drop-id]');
});
afterAll(() => app?.close());

/** The resident memory of the program's page process, in MB. */
function pageProcessMegabytes(): number {
  let total = 0;
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      // The kernel keeps only the first 15 bytes of a program's name.
      if (!fs.readFileSync(`/proc/${pid}/comm`, 'utf8').startsWith('WebKitWebProces')) continue;
      if (!fs.readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').includes(`HOME=${app.folder}`)) continue;
      const rss = /VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
      total += Number(rss?.[1] ?? 0) / 1024;
    } catch {
      // The process has ended meanwhile.
    }
  }
  return total;
}

interface Measured {
  readyMs: number;
  renderMs: number;
  worstFrameMs: number;
  elements: number;
}

/** Clicks `target` in the page and waits until `ready` matches; meanwhile it notes every frame. */
function measure(target: WebElement, ready: string): Promise<Measured> {
  return app.evaluate(
    async (clicked: HTMLElement, readySelector: string, settleMs: number) => {
      const nextFrame = () => new Promise<number>(requestAnimationFrame);
      const frames: number[] = [];
      let running = true;
      void (async () => {
        let last = await nextFrame();
        while (running) {
          const now = await nextFrame();
          frames.push(now - last);
          last = now;
        }
      })();
      await nextFrame();
      await nextFrame();
      const start = performance.now();
      clicked.click();
      // React renders what a click changes in the microtasks that follow it.
      await Promise.resolve();
      const renderMs = performance.now() - start;
      while (!document.querySelector(readySelector)) await new Promise((resolve) => setTimeout(resolve, 1));
      await nextFrame();
      const readyMs = performance.now() - start;
      await new Promise((resolve) => setTimeout(resolve, settleMs));
      running = false;
      const elements = document.getElementsByTagName('*').length;
      return { readyMs, renderMs, worstFrameMs: Math.max(...frames), elements };
    },
    // WebDriver hands the page the element itself.
    target as unknown as HTMLElement,
    ready,
    SETTLE_MS,
  );
}

const sectionHeader = (title: string) =>
  app.find(byText(title)).then((label) => label.findElement({ xpath: './ancestor::button' }));

async function report(action: string, measured: Promise<Measured>) {
  const { readyMs, renderMs, worstFrameMs, elements } = await measured;
  const met = readyMs <= LIMITS.readyMs && worstFrameMs <= LIMITS.frameMs && elements <= LIMITS.elements;
  console.log(
    `${action}: ready in ${readyMs.toFixed(0)} ms (${renderMs.toFixed(0)} ms of it rendering the click), worst frame ${worstFrameMs.toFixed(0)} ms, ${elements} elements, ` +
      `page process ${pageProcessMegabytes().toFixed(0)} MB (limits ${LIMITS.readyMs} ms, ${LIMITS.frameMs} ms, ` +
      `${LIMITS.elements}: ${met ? 'met' : 'missed'})`,
  );
}

test(`${TAGS} tags and ${ALBUMS} albums in ${ALBUM_FOLDERS} folders`, async () => {
  const idle = await app.evaluate(async () => {
    const times: number[] = [];
    for (let frame = 0; frame < 60; frame++) times.push(await new Promise<number>(requestAnimationFrame));
    const frames = times.slice(1).map((time, index) => time - times[index]!);
    return { frame: frames.toSorted((a, b) => a - b)[29]!, elements: document.getElementsByTagName('*').length };
  });
  // The yardstick: how long a frame takes here when nothing happens.
  console.log(`at rest: ${idle.elements} elements, median frame ${idle.frame.toFixed(0)} ms`);
  await report('open the Tags section', measure(await sectionHeader('Tags'), 'button[title="Tag 1"]'));
  const tag = await app.find('button[title="Tag 1"]');
  await report('open a tag', measure(tag, '[aria-current] button[title="Tag 1"]'));
  const album = await app.find(byText(`Album ${DEEP_ALBUM}`));
  await report('open an album', measure(album, `[data-album-drop-id="${DEEP_ALBUM}"][aria-current]`));
  const albums = await sectionHeader('Albums');
  await albums.click();
  await app.waitUntilGone('[data-album-drop-id]');
  await report('open the Albums section', measure(albums, '[data-album-drop-id]'));
  await app.screenshotBothThemes('sidebar-top');
  console.log(`scroll through the albums: ${await scrollSidebar()}`);
  await app.screenshotBothThemes('sidebar-scrolled');

  // A row grows with its move menu, and the rows below it make room.
  await app.evaluate(() =>
    document.querySelector<HTMLElement>('[data-album-drop-id] [title="Move to folder"]')!.click(),
  );
  await app.find('[role="menu"]');
  // The first row in the page lies above the view, among those built ahead.
  await app.evaluate(() => document.querySelector('[role="menu"]')!.scrollIntoView({ block: 'center' }));
  await app.screenshotBothThemes('sidebar-move-menu');
  await app.evaluate(() => document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true })));
  await albums.click();
  await app.screenshotBothThemes('sidebar-tags');
});

/** Scrolls the sidebar 40 px a frame for some seconds, as far as the albums go. */
async function scrollSidebar(): Promise<string> {
  const { frames, mostRows } = await app.evaluate(async () => {
    const scroller = document.querySelector('aside .overflow-y-auto')!;
    const seen = { frames: [] as number[], mostRows: 0 };
    let last = await new Promise<number>(requestAnimationFrame);
    for (const end = performance.now() + 4000; performance.now() < end;) {
      scroller.scrollTop += 40;
      const now = await new Promise<number>(requestAnimationFrame);
      seen.frames.push(now - last);
      last = now;
      seen.mostRows = Math.max(seen.mostRows, scroller.querySelectorAll('[data-album-drop-id]').length);
    }
    return seen;
  });
  const sorted = frames.toSorted((a, b) => a - b);
  const [median, worst] = [sorted[Math.floor(sorted.length / 2)]!, sorted.at(-1)!];
  return `median frame ${median.toFixed(0)} ms, worst ${worst.toFixed(0)} ms, at most ${mostRows} album rows on the page`;
}
