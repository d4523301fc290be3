#include "organise/relocation.h"

#include <vector>

#include "db/asset_removal.h"
#include "db/transaction.h"
#include "organise/asset_turns.h"
#include "organise/companions.h"
#include "organise/move_journal.h"
#include "platform/file_transfer.h"

namespace grove {
namespace {

/// Copies the file to a free name in the other folder, and answers the identity of what it copied; none when the name
/// is taken.
std::optional<FileIdentity> copy_unless_taken(const OpenFolder& from_folder, const Path& from,
                                              const OpenFolder& to_folder, const Path& to) {
  if (to_folder.status(to)) return std::nullopt;
  const Descriptor source = from_folder.open_regular_file(from);
  PendingFile copy(to_folder, to);
  const FileStatus copied = copy_file_into(source, copy);
  if (!copy.commit_as_new(to)) return std::nullopt;
  return copied.identity;
}

void remove_copied_source(const OpenFolder& from_folder, const Path& from, const FileIdentity& copied,
                          const OpenFolder& to_folder, const Path& to) {
  const auto is_copied_file = [&] {
    const auto status = from_folder.status(from);
    return status && status->identity == copied;
  };
  // Another program's file under the name is not ours to remove, and ours is whole at the target.
  if (!is_copied_file()) return;
  try {
    from_folder.remove(from);
  } catch (const SystemFailure& failure) {
    if (failure.code() == ENOENT) return;
    // A share may report a failure for what it has done: the copy goes only while the source is known to be there.
    if (is_copied_file()) ignoring_failure([&] { to_folder.remove(to); });
    fail("Quelldatei konnte nach dem Kopieren nicht entfernt werden: {}", failure.what());
  }
}

bool try_move(const FileMover& move, const OpenFolder& from_folder, const Path& from, const OpenFolder& to_folder,
              const Path& to) {
  return ignoring_failure([&] { return move(from_folder, from, to_folder, to); }).value_or(false);
}

bool take_back(const Relocation& relocation, const FileStep& step, const FileMover& move) {
  if (try_move(move, relocation.to_folder, step.to, relocation.from_folder, step.from)) return true;
  log_warning(fmt::format("Could not move {} back to {}", (relocation.to_folder.path() / step.to).native(),
                          (relocation.from_folder.path() / step.from).native()));
  return false;
}

bool is_same_file(const OpenFolder& one_folder, const Path& one, const OpenFolder& other_folder, const Path& other) {
  const auto first = one_folder.status(one);
  const auto second = other_folder.status(other);
  return first && second && first->identity == second->identity;
}

/// The names of the companions that are to follow the file, in the two folders. One whose new name is taken stays, so
/// the journal names only those that are ours at both ends.
std::vector<FileStep> plan_companions(const Relocation& relocation) {
  std::vector<FileStep> steps;
  if (!relocation.include_companions) return steps;
  const bool one_folder = is_same_file(relocation.from_folder, ".", relocation.to_folder, ".");
  // Listed first: under its new name, the file might pass for its own companion.
  for (const Path& companion : find_companion_files(relocation.from_folder, relocation.from)) {
    const Path target = companion_after_move(companion, relocation.from, relocation.to);
    if (one_folder && target == companion) continue;
    if (!relocation.to_folder.status(target) ||
        is_same_file(relocation.to_folder, target, relocation.from_folder, companion))
      steps.push_back({companion, target});
  }
  return steps;
}

}  // namespace

AssetId newest_asset_id(CatalogConnection& db) {
  return db.query_value<AssetId>("SELECT id FROM assets ORDER BY id DESC LIMIT 1").value_or(AssetId());
}

void store_relocated_place(CatalogConnection& db, AssetId asset, const AssetPlace& place, AssetId newest_before,
                           const std::optional<FileIdentity>& identity) {
  constexpr const char* kNewcomer = "SELECT id FROM assets WHERE root_id = ?1 AND rel_path = ?2 AND id > ?3";
  with_immediate_transaction(db, [&] {
    if (const auto newcomer = db.query_value<AssetId>(kNewcomer, {place.root_id, place.rel_path, newest_before}))
      delete_asset_rows_tx(db, *newcomer);
    update_asset_path_tx(db, asset, place);
    store_file_identity(db, asset, identity);
  });
}

bool move_file(const OpenFolder& from_folder, const Path& from, const OpenFolder& to_folder, const Path& to) {
  if (const auto renamed = ignoring_failure([&] { return from_folder.rename_no_replace(from, to_folder, to); }))
    return *renamed;
  const auto copied = with_prefix("Kopieren beim Verschieben fehlgeschlagen: ",
                                  [&] { return copy_unless_taken(from_folder, from, to_folder, to); });
  if (!copied) return false;
  remove_copied_source(from_folder, from, *copied, to_folder, to);
  return true;
}

bool relocate_asset(Catalog& catalog, const Relocation& relocation, const FileMover& move) {
  const OpenFolder& from = relocation.from_folder;
  const OpenFolder& to = relocation.to_folder;
  const AssetTurns::Turn turn(asset_turns(), relocation.asset);
  const AssetId newest_before = newest_asset_id(*catalog.lock());
  const std::vector<FileStep> companions = plan_companions(relocation);

  const JournalEntry entry(catalog, relocation, newest_before, companions);
  if (!move(from, relocation.from, to, relocation.to)) return false;
  std::vector<FileStep> followers;
  for (const FileStep& companion : companions) {
    if (try_move(move, from, companion.from, to, companion.to)) followers.push_back(companion);
  }

  try {
    const auto arrived = to.status(relocation.to);
    store_relocated_place(*catalog.lock(), relocation.asset, relocation.place, newest_before,
                          arrived ? std::optional(arrived->identity) : std::nullopt);
  } catch (const Failure&) {
    // If the file cannot go back, its companions stay with it.
    if (take_back(relocation, {relocation.from, relocation.to}, move)) {
      for (const FileStep& follower : followers) take_back(relocation, follower, move);
      // Across volumes it came back as a copy, another file to the catalog until it learns so.
      ignoring_failure([&] {
        if (const auto back = from.status(relocation.from))
          store_file_identity(*catalog.lock(), relocation.asset, back->identity);
      });
    }
    throw;
  }
  return true;
}

}  // namespace grove
