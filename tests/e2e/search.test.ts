import { afterAll, beforeAll, expect, test } from 'vitest';
import type { AssetPage } from '../../frontend/src/client/records';
import { linkEmptyRoot, runCatalogSql } from '../../bench/support/library';
import { AppWindow } from './support/window';

/** Enough that a word in five of six names lets the first page come before its total. */
const ASSETS = 3_000;

let app: AppWindow;

/** A library made by SQL: no files, but a name in the search index for each asset. */
function fillCatalog() {
  const sql = `
    BEGIN;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${ASSETS})
    INSERT INTO assets (id, root_id, rel_path, rel_dir, file_name, file_hash_partial, file_size, media_type, format_tag,
                        taken_at_epoch, thumb_ready)
    SELECT i, 1, name, '', name, i, 1, 'image', 'JPG', 1720000000 - i * 6000, 0
    FROM (SELECT i, IIF(i % 6 = 0, 'DSC_', 'IMG_') || i || '.jpg' AS name FROM n);
    INSERT INTO media_meta (asset_id, width, height) SELECT id, 4000, 3000 FROM assets;
    INSERT INTO assets_fts (rowid, file_name, rel_path, camera_model, format_tag)
      SELECT id, file_name, rel_path, '', format_tag FROM assets;
    COMMIT;`;
  runCatalogSql(app, sql);
}

beforeAll(async () => {
  app = await AppWindow.open();
  await linkEmptyRoot(app);
  fillCatalog();
  await app.start();
  await app.find('[data-asset-id]');
});
afterAll(() => app?.close());

const shownTotal = () =>
  app.evaluate(() => [...document.querySelectorAll('main > header h1 ~ span')].map((pill) => pill.textContent).join());

test('a word in most names shows its first tiles, and then its count', async () => {
  const query = { search: 'img', archived_mode: 'exclude', collapse_stacks: true, offset: 0, limit: 240 };
  const first = await app.invoke<AssetPage>('query_assets', { query, totalLater: true });
  expect([first.items.length, first.total]).toEqual([240, -1]);

  await expect.poll(shownTotal).toBe('3,000');
  await (await app.find('[role=search] input')).sendKeys('IMG');
  await expect.poll(shownTotal).toBe('2,500');
  expect((await app.findAll('[data-asset-id]')).length).toBeGreaterThan(0);
  await app.screenshot('search-broad');
});
