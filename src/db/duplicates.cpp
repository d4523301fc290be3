/*
 * Finds groups of at least two files that share a partial hash and size, or that were photographed
 * in quick succession. Index scans propose candidates; `read_members` then loads the full rows,
 * asks the disk and drops assets whose file has already been answered, so a group can shrink below
 * two and vanish. Exact groups are ranked by the bytes they occupy after that, bursts by their
 * length before it.
 */
#include "db/duplicates.h"

#include <algorithm>
#include <set>
#include <variant>

#include "base/runs.h"
#include "platform/files.h"

namespace grove {
namespace {

constexpr std::int64_t kMaxGroups = 300;
constexpr std::size_t kMinGroupSize = 2;
constexpr Epoch kMaxBurstGapSec = 3;

/// The files that have been answered, by their identity or, while they cannot be reached, by their path.
using SeenFiles = std::set<std::variant<FileIdentity, std::string>>;

struct Members {
  std::vector<Asset> items;
  std::int64_t total_size = 0;
  std::vector<AssetId> organised_ids;
};

/// What `DuplicateGroup::organised_ids` tells.
constexpr const char* kHoldsUsersWork = R"(
  a.rating <> 0 OR a.is_favorite <> 0 OR COALESCE(a.color_label, '') <> '' OR a.is_archived <> 0
  OR EXISTS (SELECT 1 FROM asset_tags t WHERE t.asset_id = a.id)
  OR EXISTS (SELECT 1 FROM album_assets aa WHERE aa.asset_id = a.id)
  OR EXISTS (SELECT 1 FROM face_detections f JOIN persons p ON p.id = f.person_id
             WHERE f.asset_id = a.id AND TRIM(p.name) <> ''))";

/// The assets that `condition` chooses, without those whose file has been seen.
Members read_members(CatalogConnection& db, std::string_view condition, const SqlParameters& parameters,
                     SeenFiles& seen) {
  // Of two assets of one file, the read-only one tells the truth about it.
  const std::string sql = asset_select(fmt::format("WHERE {} ORDER BY r.read_only DESC, a.id", condition),
                                       fmt::format(", a.file_size, {}", kHoldsUsersWork));
  Members members;
  for (Statement rows = db.prepare(sql, parameters); rows.step();) {
    Asset asset = map_asset_row(rows, db.cache_folder());
    // Files on an offline volume are not asked for. They stay in the list, as do those that the
    // disk does not find.
    const auto status = asset.is_online ? try_file_status(asset.abs_path) : std::nullopt;
    // The first asset of a file claims it, which is why the query's order matters; later ones add
    // neither size nor id.
    if (!(status ? seen.emplace(status->identity) : seen.emplace(asset.abs_path.native())).second) continue;
    asset.is_online = status.has_value();
    asset.stack_count = 1;
    // The added columns follow the asset's own 25: column 25 is the size, 26 the flag.
    members.total_size += rows.get<std::int64_t>(kAssetColumnCount);
    if (rows.get<bool>(kAssetColumnCount + 1)) members.organised_ids.push_back(asset.id);
    members.items.push_back(std::move(asset));
  }
  std::ranges::sort(members.items, {}, [](const Asset& asset) { return std::pair(asset.taken_at_epoch, asset.id); });
  return members;
}

// Holds for exact groups only, where `file_size` is that of one copy; a burst stores the sum of
// its members there.
std::int64_t occupied_bytes(const DuplicateGroup& group) {
  return group.file_size * std::ssize(group.items);
}

std::vector<DuplicateGroup> find_exact_groups(CatalogConnection& db, std::size_t limit) {
  // Empty files and blank hashes would otherwise match each other without being copies.
  constexpr const char* kRepeatedContent = R"(
    SELECT file_hash_partial, file_size, COUNT(*) * file_size AS bytes
    FROM assets INDEXED BY idx_assets_missing_hash_size WHERE is_missing = 0
    GROUP BY file_hash_partial, file_size HAVING COUNT(*) > 1 AND bytes > 0 AND file_hash_partial <> ''
    ORDER BY bytes DESC)";
  constexpr const char* kWithContent = "a.is_missing = 0 AND a.file_hash_partial = ?1 AND a.file_size = ?2";

  std::vector<DuplicateGroup> groups;
  // Rows come by falling promise. With a limit of 1 and a kept group of 20 MB, a row promising 18
  // MB ends the search, while one promising 30 MB must still be read: if two of its three 10 MB
  // rows are one file, it occupies just 20 MB.
  for (Statement rows = db.prepare(kRepeatedContent); rows.step();) {
    // A group may turn out smaller than its rows promise, never larger.
    if (groups.size() == limit && occupied_bytes(groups.back()) >= rows.get<std::int64_t>(2)) break;

    const auto hash = rows.get<std::string>(0);
    const auto size = rows.get<std::int64_t>(1);
    SeenFiles seen;
    Members members = read_members(db, kWithContent, {hash, size}, seen);
    if (members.items.size() < kMinGroupSize) continue;

    DuplicateGroup group{fmt::format("exact-{}-{}", hash, size), "exact", size, std::move(members.items),
                         std::move(members.organised_ids)};
    // Keeps the list sorted, largest first; a group of equal size goes behind those found earlier.
    const auto rank = std::ranges::upper_bound(groups, occupied_bytes(group), std::greater(), occupied_bytes);
    groups.insert(rank, std::move(group));
    // May drop the group just inserted.
    if (groups.size() > limit) groups.pop_back();
  }
  return groups;
}

struct Shot {
  AssetId id;
  Epoch taken_at = 0;
  std::int64_t file_size = 0;
};

struct Series {
  std::vector<AssetId> ids;
  std::int64_t total_size = 0;
};

bool follows_closely(const Shot& earlier, const Shot& later) {
  // Needs shots in order of time. The gap counts between neighbours, so shots at 0, 3 and 6
  // seconds form one run although it spans 6.
  return later.taken_at - earlier.taken_at <= kMaxBurstGapSec;
}

/// The photos among `shots`, with their sizes. A date from a file's name is always noon, and so tells of no burst.
std::vector<Shot> timed_photos(CatalogConnection& db, std::span<const Shot> shots) {
  constexpr const char* kSize =
      "SELECT file_size FROM assets WHERE id = ?1 AND media_type = 'image' AND date_source <> 'filename'";
  std::vector<Shot> photos;
  for (const Shot& shot : shots) {
    if (const auto size = db.query_value<std::int64_t>(kSize, {shot.id}))
      photos.push_back({shot.id, shot.taken_at, *size});
  }
  return photos;
}

/// Leaving assets out can only cut a run further, so only the few that lie in a run are looked at more closely.
void add_series_of_folder(CatalogConnection& db, std::span<const Shot> folder, std::vector<Series>& found) {
  // The second pass is needed because a video can bridge two photos: with photos at 0 and 6 and a
  // video at 3, all three are candidates, but the photos alone are 6 seconds apart and no burst.
  for_each_run(folder, kMinGroupSize, follows_closely, [&](std::span<const Shot> candidates) {
    const std::vector<Shot> photos = timed_photos(db, candidates);
    for_each_run(std::span(photos), kMinGroupSize, follows_closely, [&](std::span<const Shot> burst) {
      Series& series = found.emplace_back();
      for (const Shot& shot : burst) {
        series.ids.push_back(shot.id);
        series.total_size += shot.file_size;
      }
    });
  });
}

/// All series, longest first.
std::vector<Series> find_series(CatalogConnection& db) {
  // Nothing but what the index holds.
  constexpr const char* kDated = R"(
    SELECT root_id, rel_dir, id, taken_at_epoch FROM assets INDEXED BY idx_assets_root_dir_taken
    WHERE is_missing = 0 AND taken_at_epoch <> 0 ORDER BY root_id, rel_dir, taken_at_epoch, id)";
  std::vector<Series> found;
  std::vector<Shot> shots;
  RootId root;
  std::string rel_dir;
  for (Statement rows = db.prepare(kDated); rows.step();) {
    // A change of root or folder closes the collected shots, so a series never spans two folders.
    // This relies on the query's order.
    if (rows.get<RootId>(0) != root || rows.get<std::string_view>(1) != rel_dir) {
      add_series_of_folder(db, std::exchange(shots, {}), found);
      rows.read_into(0, root, rel_dir);
    }
    shots.push_back({rows.get<AssetId>(2), rows.get<Epoch>(3)});
  }
  // No row follows the last folder to close it.
  add_series_of_folder(db, shots, found);

  // Of equally long series, the one with more bytes comes first.
  std::ranges::stable_sort(found, std::greater(),
                           [](const Series& series) { return std::pair(series.ids.size(), series.total_size); });
  return found;
}

std::vector<DuplicateGroup> find_burst_groups(CatalogConnection& db, std::size_t limit) {
  const std::vector<Series> found = find_series(db);
  std::vector<DuplicateGroup> groups;
  // Across the groups, because nested roots show one series twice.
  SeenFiles seen;
  // The limit counts groups that survive, so a series that shrinks away makes room for the next.
  // Its files stay in `seen` all the same.
  for (std::size_t at = 0; at < found.size() && groups.size() < limit; ++at) {
    // One JSON parameter keeps the statement's text the same for any number of ids.
    Members members = read_members(db, "a.id IN (SELECT value FROM json_each(?1))", {to_json(found[at].ids)}, seen);
    if (members.items.size() < kMinGroupSize) continue;
    // `at` is the rank among all series, so keys can skip numbers.
    std::string key = fmt::format("burst-{}-{}", at, members.items.front().id);
    groups.push_back(
        {std::move(key), "burst", members.total_size, std::move(members.items), std::move(members.organised_ids)});
  }
  return groups;
}

}  // namespace

std::vector<DuplicateGroup> find_duplicate_groups(CatalogConnection& db, std::string_view kind, std::int64_t limit) {
  // The lower bound matters: at a limit of 0, `find_exact_groups` would call `back()` on an empty
  // list.
  const auto wanted = static_cast<std::size_t>(std::clamp<std::int64_t>(limit, 1, kMaxGroups));
  return kind == "burst" ? find_burst_groups(db, wanted) : find_exact_groups(db, wanted);
}

}  // namespace grove
