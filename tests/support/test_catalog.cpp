/*
 * Fills a catalog with the rows that a scan would leave, so that tests need no scanner. A root
 * must be seeded before its assets, since each asset row carries the root's id.
 */
#include "support/test_catalog.h"

#include "base/text.h"
#include "db/search_index.h"

namespace grove {

RootId seed_root(CatalogConnection& db, const Path& abs_path, const SeededRoot& root) {
  // Every seeded root shares the volume "test", so from the second root on this insert finds its
  // row and does nothing.
  db.execute("INSERT OR IGNORE INTO volumes (volume_uuid, label, last_mount_path) VALUES ('test', 'Test (/)', '/')");
  const std::string rel_path = abs_path.relative_path();
  const auto id = db.insert<RootId>(R"(
    INSERT INTO root_folders (volume_uuid, rel_path, display_name, read_only, xmp_mode, last_scanned_at)
    VALUES ('test', ?1, ?2, ?3, ?4, 1))",
                                    {rel_path, root.display_name, root.read_only, root.xmp_mode});
  db.execute("INSERT INTO root_folder_mirrors (root_id, volume_uuid, rel_path, is_primary) VALUES (?1, 'test', ?2, 1)",
             {id, rel_path});
  return id;
}

AssetId seed_asset(CatalogConnection& db, RootId root, const std::string& rel_path, const SeededAsset& asset) {
  const Path path = rel_path;
  // One path fills four columns: "trip/clip.avi" gives the folder "trip", the name "clip.avi" and
  // the format "AVI".
  const auto id = db.insert<AssetId>(
      R"(
    INSERT INTO assets (root_id, rel_path, rel_dir, file_name, file_hash_partial, file_size, media_type, format_tag,
                        taken_at_epoch)
    VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9))",
      {root, rel_path, path.parent_path().string(), path.filename().string(), asset.hash, asset.file_size,
       asset.media_type, to_upper(file_extension(path).value_or("")), asset.taken_at});
  db.execute("INSERT INTO media_meta (asset_id, width, height) VALUES (?1, ?2, ?3)", {id, asset.width, asset.height});
  // The search entry is built from the id alone, so the asset's rows go in first.
  insert_asset_fts_row(db, id);
  return id;
}

}  // namespace grove
