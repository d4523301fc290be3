#include "indexing/departures.h"

#include <algorithm>
#include <cerrno>

#include "db/search_index.h"
#include "db/transaction.h"
#include "indexing/known_files.h"
#include "media/classification.h"
#include "platform/files.h"
#include "volumes/root_guard.h"

namespace grove {
namespace {

/// Few enough that a command does not notice waiting for the write lock.
constexpr std::size_t kChangesPerTransaction = 256;

struct Place {
  AssetId asset;
  std::string rel_path;
  bool is_missing = false;
};

/// The asset at `rel_path`, or those below it if it is a folder.
std::vector<Place> places_within(CatalogConnection& db, RootId root, const std::string& rel_path) {
  constexpr const char* kWholeRoot = "SELECT id, rel_path, is_missing FROM assets WHERE root_id = ?1";
  // '0' follows '/', so the range is exactly what begins with the folder and a slash.
  constexpr const char* kWithin = R"(
    SELECT id, rel_path, is_missing FROM assets WHERE root_id = ?1 AND rel_path = ?2 UNION ALL
    SELECT id, rel_path, is_missing FROM assets WHERE root_id = ?1 AND rel_path > ?2 || '/' AND rel_path < ?2 || '0')";
  const auto read = [](const Row& row) {
    return Place{row.get<AssetId>(0), row.get<std::string>(1), row.get<bool>(2)};
  };
  return rel_path.empty() ? db.query_rows(kWholeRoot, {root}, read) : db.query_rows(kWithin, {root, rel_path}, read);
}

/// Leaves an asset alone that a command has moved since `place` was read.
bool move_asset_row(CatalogConnection& db, RootId root, const Place& place, const Path& to) {
  constexpr const char* kMove = R"(
    UPDATE OR IGNORE assets SET rel_path = ?3, rel_dir = ?4, file_name = ?5
    WHERE id = ?6 AND root_id = ?1 AND rel_path = ?2)";
  reindex_asset_fts(db, place.asset);
  const auto moved = db.execute(
      kMove, {root, place.rel_path, to.native(), to.parent_path().native(), to.filename().native(), place.asset});
  insert_asset_fts_row(db, place.asset);
  return moved > 0;
}

/// A missing asset that holds the new name takes the old one in exchange, and can still be relinked from there. Were it
/// left in place, then after culling and renumbering a series every picture would have its neighbour's rating.
bool rename_asset_row(CatalogConnection& db, RootId root, const Place& place, const Path& to) {
  constexpr const char* kMissing = "SELECT id FROM assets WHERE root_id = ?1 AND rel_path = ?2 AND is_missing = 1";
  const auto missing = db.query_value<AssetId>(kMissing, {root, to.native()});
  if (!missing) return move_asset_row(db, root, place, to);

  const Place aside{*missing, ""};
  move_asset_row(db, root, {*missing, to}, aside.rel_path);
  const bool has_moved = move_asset_row(db, root, place, to);
  move_asset_row(db, root, aside, has_moved ? Path(place.rel_path) : to);
  return has_moved;
}

bool does_not_exist(const Path& file) {
  try {
    file_status(file);
    return false;
  } catch (const SystemFailure& failure) {
    return failure.code() == ENOENT || failure.code() == ENOTDIR;
  }
}

/// A transaction that fails is dropped: the next scan makes up for it.
template <class Item>
void change_each(Catalog& catalog, const std::vector<Item>& items, const auto& change) {
  for (std::size_t start = 0; start < items.size(); start += kChangesPerTransaction) {
    const auto db = catalog.lock();
    const auto change_some = [&] {
      for (std::size_t at = start; at < std::min(start + kChangesPerTransaction, items.size()); ++at)
        change(*db, items[at]);
    };
    ignoring_failure([&] { with_immediate_transaction(*db, change_some); });
  }
}

}  // namespace

std::vector<std::string> present_paths_below(Catalog& catalog, RootId root, const std::string& rel_dir) {
  std::vector<Place> places = places_within(*catalog.lock(), root, rel_dir);
  std::vector<std::string> paths;
  for (Place& place : places) {
    if (!place.is_missing) paths.push_back(std::move(place.rel_path));
  }
  return paths;
}

bool follow_rename(Catalog& catalog, RootId root, const std::string& from, const std::string& to) {
  const std::vector<Place> places = places_within(*catalog.lock(), root, from);
  bool has_moved = false;
  change_each(catalog, places, [&](CatalogConnection& db, const Place& place) {
    const Path new_path = to + place.rel_path.substr(from.size());
    if (classify_media_file(new_path)) has_moved |= rename_asset_row(db, root, place, new_path);
  });
  return has_moved;
}

bool mark_vanished_files(Catalog& catalog, const MountTable& mounts, const Root& root,
                         std::span<const std::string> rel_paths) {
  std::vector<std::string_view> vanished;
  for (const std::string& rel_path : rel_paths) {
    if (does_not_exist(root.abs_path / rel_path)) vanished.push_back(rel_path);
  }
  // Asked afterwards: an unmounted mount point is an empty folder.
  if (vanished.empty() || !is_root_mounted(mounts, root)) return false;
  bool marked = false;
  change_each(catalog, vanished, [&](CatalogConnection& db, std::string_view rel_path) {
    marked |= mark_asset_missing(db, root.id, rel_path);
  });
  return marked;
}

}  // namespace grove
