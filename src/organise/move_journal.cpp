#include "organise/move_journal.h"

#include <algorithm>
#include <limits>

#include "base/json.h"
#include "base/text.h"
#include "db/asset_paths.h"
#include "media/full_hash.h"
#include "organise/asset_turns.h"
#include "platform/file_transfer.h"
#include "platform/pending_file.h"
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

/// One end of a step as it lies now: its folder, reached through the folder of the root that holds it, and its name
/// there. No folder where none is there any more.
struct End {
  std::optional<OpenFolder> folder;
  Path name;
  /// The device of the root's own folder, where a root holds it.
  std::uint64_t root_device = 0;

  std::optional<FileStatus> status() const { return folder ? folder->status(name) : std::nullopt; }
};

struct Way {
  FileStep step;
  End from;
  End to;
};

/// The root whose folder holds `path`, the innermost where roots nest.
const Root* holding_root(const Path& path, const std::vector<Root>& roots) {
  const Root* holder = nullptr;
  for (const Root& root : roots) {
    if (is_path_inside(path, root.abs_path) && (!holder || is_path_inside(root.abs_path, holder->abs_path)))
      holder = &root;
  }
  return holder;
}

/// Reaches the folder at `path` through its root's folder, so that a link put on the way since leads nowhere. Fails
/// where a link or a way out lies on it; none where a folder on the way is gone.
End reach_end(const Path& path, const std::vector<Root>& roots) {
  End end{.name = path.filename()};
  try {
    if (const Root* root = holding_root(path, roots)) {
      const OpenFolder root_folder = OpenFolder::open(root->abs_path);
      end.root_device = root_folder.status(".").value_or(FileStatus()).identity.device;
      end.folder = root_folder.reach(path.parent_path().lexically_relative(root->abs_path));
    } else {
      end.folder = OpenFolder::open(path.parent_path());
    }
  } catch (const SystemFailure& failure) {
    if (failure.code() != ENOENT) throw;
  }
  return end;
}

Way reach_way(const FileStep& step, const std::vector<Root>& roots) {
  return {step, reach_end(step.from, roots), reach_end(step.to, roots)};
}

bool is_whole_copy(const End& copy, const End& original) {
  const auto copied = copy.status();
  const auto source = original.status();
  if (!copied || !source || copied->kind != FileKind::regular || source->kind != FileKind::regular ||
      copied->size != source->size)
    return false;
  const auto hash = [](const End& end) { return compute_full_hash(end.folder->open_regular_file(end.name)); };
  return ignoring_failure([&] { return hash(copy) == hash(original); }).value_or(false);
}

/// On a drive that ignores case both names are one file: the listing tells which spelling it has.
bool is_listed(const End& end) {
  const auto names = ignoring_failure([&] { return end.folder->names(); });
  return names && std::ranges::count(*names, end.name.native()) > 0;
}

/// Only such a rename goes over a third name; under any other, that name may be the user's.
bool changes_only_case(const FileStep& step) {
  return step.from.parent_path() == step.to.parent_path() &&
         to_lower(step.from.filename().native()) == to_lower(step.to.filename().native());
}

/// Finds the file of a step, and ends what a kill cut in two: a copy that is whole replaces its source, since the
/// source was to go next, and a change of case that stopped on its detour goes on to the new name. A source that the
/// catalog knows as `known` goes only while it is still that file.
Rest settle(const Way& way, const std::optional<FileIdentity>& known = std::nullopt) {
  const auto from = way.from.status();
  const auto to = way.to.status();
  if (!to) {
    if (from) return Rest::source;
    const Path detour = respelling_detour(way.from.name);
    if (!changes_only_case(way.step) || !way.from.folder || !way.from.folder->status(detour)) return Rest::unknown;
    const auto respelled = ignoring_failure([&] { return way.from.folder->rename_no_replace(detour, way.to.name); });
    return respelled.value_or(false) ? Rest::target : Rest::unknown;
  }
  if (!from) return Rest::target;
  if (from->identity == to->identity) return is_listed(way.to) ? Rest::target : Rest::source;
  if (!is_whole_copy(way.to, way.from) || !is_catalogued_file(way.from.root_device, known, from->identity))
    return Rest::source;
  return ignoring_failure([&] { way.from.folder->remove(way.from.name); }) ? Rest::target : Rest::source;
}

/// Takes the file of a way to the end where `rest` is.
void bring_to(const Way& way, Rest rest) {
  const End& from = rest == Rest::target ? way.from : way.to;
  const End& to = rest == Rest::target ? way.to : way.from;
  if (from.folder && to.folder)
    ignoring_failure([&] { return move_file(*from.folder, from.name, *to.folder, to.name); });
}

/// Brings each companion to the end of the way at which its media file lies.
void join_companions(const std::vector<Way>& companions, Rest photo) {
  for (const Way& way : companions) {
    const Rest rest = settle(way);
    if (rest != Rest::unknown && rest != photo) bring_to(way, photo);
  }
}

void forget(Catalog& catalog, AssetId asset) {
  ignoring_failure([&] { catalog.lock()->execute("DELETE FROM app_meta WHERE key = 'moving:' || ?1", {asset}); });
}

/// A copy that a kill cut off bears the name of its target and the number of a process that has ended.
void remove_cut_off_copies(Catalog& catalog, const Way& photo, const std::vector<Way>& companions) {
  const auto spare = spare_catalogued_files(catalog);
  if (photo.to.folder) remove_abandoned_files(*photo.to.folder, spare);
  for (const Way& way : companions) {
    if (way.to.folder && way.step.to.parent_path() != photo.step.to.parent_path())
      remove_abandoned_files(*way.to.folder, spare);
  }
}

/// Whether the catalog now has the asset at the target.
bool store_arrival(Catalog& catalog, const Move& move, const End& arrived) {
  // The watcher or a scan may have made a new asset of the arrived file before the program died; without this, the
  // place would stay taken and the asset's tags, ratings and albums would stay with a missing file.
  const AssetId newest_before = move.newest_before.value_or(AssetId(std::numeric_limits<std::int64_t>::max()));
  const auto status = arrived.status();
  return ignoring_failure([&] {
    store_relocated_place(*catalog.lock(), move.asset, place_in_root(move.root_id, move.rel_path), newest_before,
                          status ? std::optional(status->identity) : std::nullopt);
  });
}

std::optional<FileIdentity> catalogued_identity(Catalog& catalog, AssetId asset) {
  constexpr const char* kIdentity = "SELECT file_device, file_inode FROM assets WHERE id = ?1";
  return catalog.lock()
      ->query_row(kIdentity, {asset}, [](const Row& row) { return read_file_identity(row, 0); })
      .value_or(std::nullopt);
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

void finish(Catalog& catalog, const Move& move, const std::vector<Root>& roots) {
  // Every file is reached before any is touched: where a link lies on a way, nothing is done.
  const Way file = reach_way({move.from, move.to}, roots);
  std::vector<Way> companions;
  for (const FileStep& step : move.companions) companions.push_back(reach_way(step, roots));

  remove_cut_off_copies(catalog, file, companions);
  Rest photo = settle(file, catalogued_identity(catalog, move.asset));
  // With the file in neither place, a drive is away: the next start looks again.
  if (photo == Rest::unknown) return;
  // As when the move itself is refused by the catalog, the file goes back to where the catalog has it.
  if (photo == Rest::target && !store_arrival(catalog, move, file.to) && file.from.folder && file.to.folder &&
      ignoring_failure([&] {
        return move_file(*file.to.folder, file.to.name, *file.from.folder, file.from.name);
      }).value_or(false))
    photo = Rest::source;
  join_companions(companions, photo);
  forget(catalog, move.asset);
}

}  // namespace

JournalEntry::JournalEntry(Catalog& catalog, const Relocation& relocation, AssetId newest_before,
                           std::span<const FileStep> companions)
    : catalog_(catalog), asset_(relocation.asset) {
  Move move{asset_,
            relocation.from_path(),
            relocation.to_path(),
            relocation.place.root_id,
            relocation.place.rel_path,
            newest_before,
            {}};
  for (const FileStep& companion : companions) {
    move.companions.push_back(
        {relocation.from_folder.path() / companion.from, relocation.to_folder.path() / companion.to});
  }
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
    if (!lies_on_mounted_volumes(move.from, roots, mounts) || !lies_on_mounted_volumes(move.to, roots, mounts))
      continue;
    try {
      finish(catalog, move, roots);
    } catch (const SystemFailure& failure) {
      // A link or a way out lies where the move went: the entry waits, with its files, for the user to look.
      log_warning(fmt::format("Could not finish the move of {}: {}", move.from.native(), failure.what()));
    }
  }
}

}  // namespace grove
