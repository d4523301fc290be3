#include "organise/move_journal.h"

#include <algorithm>
#include <limits>

#include "base/json.h"
#include "base/text.h"
#include "media/full_hash.h"
#include "organise/asset_turns.h"
#include "platform/file_transfer.h"
#include "platform/folder_walk.h"
#include "volumes/root_guard.h"

namespace grove {

JSON_RECORD(FileStep, from, to);

namespace {

struct Move {
  AssetId asset;
  Path from;
  Path to;
  RootId root_id;
  Path rel_path;
  /// Absent from the entries of older versions, which let no newcomer give way.
  std::optional<AssetId> newest_before;
  /// Absent from the entries of older versions, which left the companions as they found them.
  std::vector<FileStep> companions;
};
JSON_RECORD(Move, asset, from, to, root_id, rel_path, newest_before, (companions, .defaulted = true));

/// Where a file that was on its way has come to rest.
enum class Rest { source, target, unknown };

bool is_there(const Path& path) {
  return try_file_status(path, Links::keep).has_value();
}

bool is_whole_copy(const Path& copy, const Path& original) {
  const auto copied = try_file_status(copy, Links::keep);
  const auto source = try_file_status(original, Links::keep);
  if (!copied || !source || copied->kind != FileKind::regular || source->kind != FileKind::regular ||
      copied->size != source->size)
    return false;
  return ignoring_failure([&] { return compute_full_hash(copy) == compute_full_hash(original); }).value_or(false);
}

/// On a drive that ignores case both names are one file: the listing tells which spelling it has.
bool is_listed(const Path& path) {
  const auto names = ignoring_failure([&] { return list_folder(path.parent_path()); });
  return names && std::ranges::count(*names, path.filename().native()) > 0;
}

/// Only such a rename goes over a third name; under any other, that name may be the user's.
bool changes_only_case(const FileStep& step) {
  return step.from.parent_path() == step.to.parent_path() &&
         to_lower(step.from.filename().native()) == to_lower(step.to.filename().native());
}

/// Finds the file of a step, and ends what a kill cut in two: a copy that is whole replaces its source, since the
/// source was to go next, and a change of case that stopped on its detour goes on to the new name.
Rest settle(const FileStep& step) {
  if (!is_there(step.to)) {
    if (is_there(step.from)) return Rest::source;
    const Path detour = respelling_detour(step.from);
    if (!changes_only_case(step) || !is_there(detour)) return Rest::unknown;
    return ignoring_failure([&] { return rename_unless_taken(detour, step.to); }).value_or(false) ? Rest::target
                                                                                                  : Rest::unknown;
  }
  if (!is_there(step.from)) return Rest::target;
  if (is_same_file(step.from, step.to)) return is_listed(step.to) ? Rest::target : Rest::source;
  if (!is_whole_copy(step.to, step.from)) return Rest::source;
  return ignoring_failure([&] { remove_file(step.from); }) ? Rest::target : Rest::source;
}

/// Brings each companion to the end of the way at which its media file lies.
void join_companions(const std::vector<FileStep>& companions, Rest photo) {
  for (const FileStep& step : companions) {
    const Rest rest = settle(step);
    if (rest == Rest::unknown || rest == photo) continue;
    const FileStep way = photo == Rest::target ? step : FileStep{step.to, step.from};
    ignoring_failure([&] { return move_file(way.from, way.to); });
  }
}

void forget(Catalog& catalog, AssetId asset) {
  ignoring_failure([&] { catalog.lock()->execute("DELETE FROM app_meta WHERE key = 'moving:' || ?1", {asset}); });
}

/// A copy that a kill cut off bears the name of its target and the number of a process that has ended.
void remove_cut_off_copies(const Move& move) {
  remove_abandoned_files(move.to.parent_path());
  for (const FileStep& step : move.companions) {
    if (step.to.parent_path() != move.to.parent_path()) remove_abandoned_files(step.to.parent_path());
  }
}

/// Whether the catalog now has the asset at the target.
bool store_arrival(Catalog& catalog, const Move& move) {
  // The watcher or a scan may have made a new asset of the arrived file before the program died; without this, the
  // place would stay taken and the asset's tags, ratings and albums would stay with a missing file.
  const AssetId newest_before = move.newest_before.value_or(AssetId(std::numeric_limits<std::int64_t>::max()));
  return ignoring_failure([&] {
    store_relocated_place(*catalog.lock(), move.asset, place_in_root(move.root_id, move.rel_path), newest_before);
  });
}

/// On a volume that is away, a path shows the empty folder of its mount point, which says nothing of the file. Each
/// root that holds it must be mounted.
bool lies_on_mounted_volumes(const Path& path, const std::vector<Root>& roots, const MountTable& mounts) {
  return std::ranges::all_of(
      roots, [&](const Root& root) { return !is_path_inside(path, root.abs_path) || is_root_mounted(mounts, root); });
}

std::optional<std::string> read_entry(Catalog& catalog, AssetId asset) {
  return catalog.lock()->query_value<std::string>("SELECT value FROM app_meta WHERE key = 'moving:' || ?1", {asset});
}

void finish(Catalog& catalog, const Move& move) {
  remove_cut_off_copies(move);
  Rest photo = settle({move.from, move.to});
  // With the file in neither place, a drive is away: the next start looks again.
  if (photo == Rest::unknown) return;
  // As when the move itself is refused by the catalog, the file goes back to where the catalog has it.
  if (photo == Rest::target && !store_arrival(catalog, move) &&
      ignoring_failure([&] { return move_file(move.to, move.from); }).value_or(false))
    photo = Rest::source;
  join_companions(move.companions, photo);
  forget(catalog, move.asset);
}

}  // namespace

JournalEntry::JournalEntry(Catalog& catalog, const Relocation& relocation, AssetId newest_before,
                           std::span<const FileStep> companions)
    : catalog_(catalog), asset_(relocation.asset) {
  const Move move{asset_,
                  relocation.from,
                  relocation.to,
                  relocation.place.root_id,
                  relocation.place.rel_path,
                  newest_before,
                  {companions.begin(), companions.end()}};
  catalog.lock()->execute("INSERT OR REPLACE INTO app_meta (key, value) VALUES ('moving:' || ?1, ?2)",
                          {asset_, to_json(move)});
}

JournalEntry::~JournalEntry() {
  forget(catalog_, asset_);
}

void finish_interrupted_moves(Catalog& catalog, const MountTable& mounts) {
  const auto entries =
      catalog.lock()->query_values<std::string>("SELECT value FROM app_meta WHERE key GLOB 'moving:*'");
  if (entries.empty()) return;
  const std::vector<Root> roots = list_root_folders(*catalog.lock());
  for (const std::string& entry : entries) {
    const Move move = from_json_text<Move>(entry);
    // A move of this run holds its asset's turn for as long as its entry lives.
    const AssetTurns::Turn turn(asset_turns(), move.asset);
    if (read_entry(catalog, move.asset) != entry) continue;
    // Until both volumes are back, the entry waits, and so does the asset.
    if (lies_on_mounted_volumes(move.from, roots, mounts) && lies_on_mounted_volumes(move.to, roots, mounts))
      finish(catalog, move);
  }
}

}  // namespace grove
