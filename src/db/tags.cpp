/*
 * Keeps the tree of tags, where each level is a row with its name, its parent's id and its whole
 * path. Assigning walks a typed path from the top down and creates what is absent; removing walks
 * the parent links upwards and deletes what is no longer used. Both take several statements, so
 * the functions ending in `_tx` wrap them in a transaction, while the others leave that to their
 * caller.
 */
#include "db/tags.h"

#include <algorithm>

#include "base/text.h"
#include "db/asset_batch.h"
#include "db/tag_counts.h"
#include "db/transaction.h"

namespace grove {
namespace {

constexpr std::string_view kTypedSeparators = ">/|";
// `read_tag_row` reads these columns by position, so the two must change together.
constexpr std::string_view kTagQuery = "SELECT t.id, t.name, t.parent_id, t.full_path FROM tags t";
constexpr std::string_view kByPath = "ORDER BY t.full_path COLLATE NOCASE";

Tag read_tag_row(const Row& row) {
  Tag tag;
  row.read_into(0, tag.id, tag.name, tag.parent_id, tag.full_path);
  return tag;
}

Tag read_tag(CatalogConnection& db, TagId id) {
  return with_prefix("Tag nicht gefunden: ", [&] {
    auto tag = db.query_row(fmt::format("{} WHERE t.id = ?1", kTagQuery), {id}, read_tag_row);
    if (!tag) fail("Query returned no rows");
    return *tag;
  });
}

bool is_tag_in_use(CatalogConnection& db, TagId id) {
  constexpr const char* kInUse = R"(
    SELECT EXISTS (SELECT 1 FROM asset_tags WHERE tag_id = ?1) OR EXISTS (SELECT 1 FROM tags WHERE parent_id = ?1))";
  // Without an answer the tag counts as in use, so that it is kept.
  return db.query_value<bool>(kInUse, {id}).value_or(true);
}

void unassign_tag_and_prune(CatalogConnection& db, std::span<const AssetId> assets, TagId id) {
  execute_for_each_asset(db, "DELETE FROM asset_tags WHERE asset_id = ?1 AND tag_id = ?2", assets, {id});

  // If the last asset loses "Reisen > Italien > Rom", Rom goes first, then Italien once it has no
  // assets or children. The walk ends at the first tag still in use.
  for (std::optional<TagId> current = id; current && !is_tag_in_use(db, *current);) {
    // Read before the delete, which takes the row away. A top-level tag yields no row here, and
    // that ends the loop.
    const auto parent =
        db.query_value<TagId>("SELECT parent_id FROM tags WHERE id = ?1 AND parent_id IS NOT NULL", {current});
    delete_tag(db, *current);
    current = parent;
  }
}

}  // namespace

// "Reisen/ Rom" finds or creates "Reisen", then "Reisen > Rom" beneath it. Blank pieces are
// skipped, so "a//b" has two levels.
Tag get_or_create_tag_path(CatalogConnection& db, std::string_view path) {
  std::string full_path;
  std::optional<TagId> level;
  for (const std::string_view piece : split(path, kTypedSeparators)) {
    const std::string_view name = trim(piece);
    if (name.empty()) continue;
    if (level) full_path += kTagLevelSeparator;
    full_path += name;

    // The exchange hands out the level above as the parent and puts the looked-up id in its place.
    // If that is empty, the insert below fills it.
    const std::optional<TagId> parent = std::exchange(level, find_tag_id(db, full_path));
    if (!level)
      level = db.insert<TagId>("INSERT INTO tags (name, parent_id, full_path) VALUES (?1, ?2, ?3)",
                               {name, parent, full_path});
  }
  // Reached when every piece was blank, as in " / ", so nothing has been created.
  if (!level) fail("Tag-Name darf nicht leer sein.");
  return read_tag(db, *level);
}

// Must split and trim just as `get_or_create_tag_path` does, or the count will not match what that
// creates.
std::size_t count_tag_levels(std::string_view path) {
  const auto pieces = split(path, kTypedSeparators);
  return static_cast<std::size_t>(
      std::ranges::count_if(pieces, [](std::string_view piece) { return !trim(piece).empty(); }));
}

Tag assign_tag_to_asset(CatalogConnection& db, std::span<const AssetId> assets, std::string_view path) {
  // Selecting from `assets` makes an unknown id insert nothing.
  constexpr const char* kAssign =
      "INSERT OR IGNORE INTO asset_tags (asset_id, tag_id) SELECT id, ?2 FROM assets WHERE id = ?1";
  // The tag is created even if `assets` is empty.
  Tag tag = get_or_create_tag_path(db, path);
  execute_for_each_asset(db, kAssign, assets, {tag.id});
  return tag;
}

Tag assign_tag_to_assets_tx(CatalogConnection& db, std::span<const AssetId> assets, std::string_view path) {
  return with_immediate_transaction(db, [&] { return assign_tag_to_asset(db, assets, path); });
}

void remove_tag_from_assets_tx(CatalogConnection& db, std::span<const AssetId> assets, TagId id) {
  with_immediate_transaction(db, [&] { unassign_tag_and_prune(db, assets, id); });
}

void delete_tag(CatalogConnection& db, TagId id) {
  db.execute("DELETE FROM tags WHERE id = ?1", {id});
}

std::optional<TagId> find_tag_id(CatalogConnection& db, std::string_view full_path) {
  return db.query_value<TagId>("SELECT id FROM tags WHERE full_path = ?1", {full_path});
}

std::vector<Tag> fetch_asset_tags(CatalogConnection& db, AssetId id) {
  const std::string sql =
      fmt::format("{} JOIN asset_tags link ON link.tag_id = t.id WHERE link.asset_id = ?1 {}", kTagQuery, kByPath);
  return db.query_rows(sql, {id}, read_tag_row);
}

std::vector<Tag> list_tags(CatalogConnection& db) {
  std::vector<Tag> tags = db.query_rows(fmt::format("{} {}", kTagQuery, kByPath), {}, read_tag_row);
  // Needs the complete list, because an asset of a lower tag also adds to the entries of the tags
  // above it.
  count_tagged_assets(db, tags);
  return tags;
}

}  // namespace grove
