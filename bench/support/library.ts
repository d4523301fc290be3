/** Large libraries for the benchmarks of the real window, made by SQL and hard links instead of a scan. */

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import type { ScanProgress } from '../../frontend/src/client/records';
import { waitFor } from '../../tests/e2e/support/waiting';
import type { AppWindow } from '../../tests/e2e/support/window';

/** A file cannot have many more hard links. */
const LINKS_PER_PICTURE = 10_000;

/** Links an empty, read-only root folder and lets the program close again. Answers the root's folder. */
export async function linkEmptyRoot(app: AppWindow): Promise<string> {
  const root = path.join(app.folder, 'Pictures');
  fs.mkdirSync(root);
  await app.invoke('add_root_folder', { req: { path: root, read_only: true, xmp_mode: 'off' } });
  // A root that has been scanned once is left alone at start-up.
  await waitFor('the scan', async () => (await app.invoke<ScanProgress>('get_scan_progress')).phase === 'done');
  await app.quit();
  return root;
}

/** Runs `sql` on the catalog of the program, which has closed or is closing. */
export function runCatalogSql(app: AppWindow, sql: string) {
  // The program may still be closing the catalog; a long script is read from a file.
  const script = path.join(app.folder, 'library.sql');
  fs.writeFileSync(script, sql);
  execFileSync('sqlite3', ['-cmd', '.timeout 60000', path.join(app.dataFolder, 'catalog.sqlite'), `.read ${script}`]);
}

/** Gives assets 1 to `count` their rows, `secondsApart` from one to the next, the newest first. */
function addAssets(app: AppWindow, count: number, secondsApart: number) {
  const sql = `
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${count})
    INSERT INTO assets (id, root_id, rel_path, rel_dir, file_name, file_hash_partial, file_size, media_type, format_tag,
                        taken_at_epoch, thumb_ready)
    SELECT i, 1, (i / 100) || '/' || i || '.jpg', i / 100, i || '.jpg', i, 1, 'image', 'JPG',
           1720000000 - i * ${secondsApart}, 1 FROM n;
    INSERT INTO media_meta (asset_id, width, height) SELECT id, 4000, 3000 FROM assets;`;
  runCatalogSql(app, sql);
}

/** Gives every asset a file with `content`, most of them as links to a few, which makes a large library quick to build. */
export function addFiles(count: number, content: Buffer, pathOf: (id: number) => string) {
  let original = '';
  for (let id = 1; id <= count; id++) {
    const file = pathOf(id);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    if (id % LINKS_PER_PICTURE === 1) fs.writeFileSync((original = file), content);
    else fs.linkSync(original, file);
  }
}

/** Noise makes the picture as costly to decode as a photo's thumbnail. */
function noisyMagenta(): Buffer {
  const source = ['-f', 'lavfi', '-i', 'color=0xe010e0:size=512x384,noise=c0s=20', '-frames:v', '1', '-q:v', '4'];
  return execFileSync('ffmpeg', ['-v', 'error', ...source, '-f', 'mjpeg', '-']);
}

/** Where the program keeps the thumbnail of an asset. */
export function thumbnailOf(app: AppWindow, id: number): string {
  const byte = (value: number) => (value & 0xff).toString(16).padStart(2, '0');
  return path.join(app.dataFolder, 'cache/thumbs_256', byte(id), byte(id >> 8), `${id}.jpg`);
}

/**
 * Fills the library of a window that has just opened with `count` photos, each with a file and a thumbnail of its own,
 * and leaves the program closed. Asset 1 is the newest.
 */
export async function buildPhotoLibrary(app: AppWindow, count: number, secondsApart: number) {
  const root = await linkEmptyRoot(app);
  addAssets(app, count, secondsApart);
  addFiles(count, Buffer.alloc(1), (id) => path.join(root, `${Math.floor(id / 100)}/${id}.jpg`));
  addFiles(count, noisyMagenta(), (id) => thumbnailOf(app, id));
}

/** The largest resident set of the web processes that show the window's page, in megabytes. */
export function webProcessMegabytes(app: AppWindow): number {
  const display = `DISPLAY=${app.desktop.env.DISPLAY}\0`;
  let largest = 0;
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/comm`, 'utf8').startsWith('WebKitWebProces')) continue;
      if (!fs.readFileSync(`/proc/${pid}/environ`, 'latin1').includes(display)) continue;
      const kilobytes = /VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'))?.[1];
      largest = Math.max(largest, Number(kilobytes) / 1024);
    } catch {
      // The process has just ended.
    }
  }
  return largest;
}

/** Whether the grid shows tiles and every picture in its view is whole. */
export const picturesInView = (app: AppWindow) =>
  app.evaluate(() => {
    const grid = document.querySelector('[data-media-grid]')!.getBoundingClientRect();
    const inView = [...document.querySelectorAll<HTMLImageElement>('[data-asset-id] img')].filter((image) => {
      const box = image.getBoundingClientRect();
      return box.bottom > grid.top && box.top < grid.bottom;
    });
    return inView.length > 0 && inView.every((image) => image.complete && image.naturalWidth > 0);
  });

/** Builds a library of `count` photos, runs `sql` on its catalog, starts the program and waits for its first pictures. */
export async function startPhotoLibrary(app: AppWindow, count: number, sql: string) {
  await buildPhotoLibrary(app, count, 600);
  runCatalogSql(app, sql);
  await app.start();
  await app.find('[data-asset-id] img');
}

/**
 * SQL that gives a library `tags` tags and `albums` albums of a few photos each, and the tag "Sea" and the album
 * "Abroad" of many.
 */
export function organisedLibrarySql(tags: number, albums: number): string {
  const fewTags = `
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${tags})
  INSERT INTO tags (id, name, full_path) SELECT i, 'Tag ' || i, 'Tag ' || i FROM n;
  INSERT INTO asset_tags (asset_id, tag_id) SELECT id * 11, id FROM tags;`;
  return `
  BEGIN;${tags > 0 ? fewTags : ''}
  INSERT INTO tags (id, name, full_path) VALUES (${tags + 1}, 'Sea', 'Sea');
  INSERT INTO asset_tags (asset_id, tag_id) SELECT id, ${tags + 1} FROM assets WHERE id % 40 = 0;
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${albums})
  INSERT INTO albums (id, name, created_at) SELECT i, 'Album ' || i, 0 FROM n;
  INSERT INTO album_assets (album_id, asset_id) SELECT id, id * 7 FROM albums;
  INSERT INTO albums (id, name, created_at) VALUES (${albums + 1}, 'Abroad', 0);
  INSERT INTO album_assets (album_id, asset_id) SELECT ${albums + 1}, id FROM assets WHERE id % 50 = 0;
  COMMIT;`;
}
