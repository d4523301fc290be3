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

void remove_copied_source(const Path& source, const Path& copy) {
  try {
    remove_file(source);
  } catch (const SystemFailure& failure) {
    if (failure.code() == ENOENT) return;
    // A share may report a failure for what it has done: the copy goes only while the source is known to be there.
    if (is_file(source)) ignoring_failure([&] { remove_file(copy); });
    fail("Quelldatei konnte nach dem Kopieren nicht entfernt werden: {}", failure.what());
  }
}

bool try_move(const FileMover& move, const Path& from, const Path& to) {
  return ignoring_failure([&] { return move(from, to); }).value_or(false);
}

bool take_back(const FileStep& step, const FileMover& move) {
  if (try_move(move, step.to, step.from)) return true;
  log_warning(fmt::format("Could not move {} back to {}", step.to.native(), step.from.native()));
  return false;
}

/// The companions that are to follow the file. One whose new name is taken stays, so the journal names only those
/// that are ours at both ends.
std::vector<FileStep> plan_companions(const Relocation& relocation) {
  std::vector<FileStep> steps;
  if (!relocation.include_companions) return steps;
  // Listed first: under its new name, the file might pass for its own companion.
  for (const Path& companion : find_companion_files(relocation.from)) {
    const Path target = companion_after_move(companion, relocation.from, relocation.to);
    if (target == companion) continue;
    if (!try_file_status(target, Links::keep) || is_same_file(target, companion)) steps.push_back({companion, target});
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

bool move_file(const Path& from, const Path& to) {
  if (const auto renamed = ignoring_failure([&] { return rename_unless_taken(from, to); })) return *renamed;
  if (!with_prefix("Kopieren beim Verschieben fehlgeschlagen: ", [&] { return copy_unless_taken(from, to); }))
    return false;
  remove_copied_source(from, to);
  return true;
}

bool relocate_asset(Catalog& catalog, const Relocation& relocation, const FileMover& move) {
  const Path& from = relocation.from;
  const Path& to = relocation.to;
  const AssetTurns::Turn turn(asset_turns(), relocation.asset);
  const AssetId newest_before = newest_asset_id(*catalog.lock());
  const std::vector<FileStep> companions = plan_companions(relocation);

  const JournalEntry entry(catalog, relocation, newest_before, companions);
  if (!move(from, to)) return false;
  std::vector<FileStep> followers;
  for (const FileStep& companion : companions) {
    if (try_move(move, companion.from, companion.to)) followers.push_back(companion);
  }

  try {
    const auto arrived = try_file_status(to, Links::keep);
    store_relocated_place(*catalog.lock(), relocation.asset, relocation.place, newest_before,
                          arrived ? std::optional(arrived->identity) : std::nullopt);
  } catch (const Failure&) {
    // If the file cannot go back, its companions stay with it.
    if (take_back({from, to}, move)) {
      for (const FileStep& follower : followers) take_back(follower, move);
      // Across volumes it came back as a copy, another file to the catalog until it learns so.
      ignoring_failure([&] {
        if (const auto back = try_file_status(from, Links::keep))
          store_file_identity(*catalog.lock(), relocation.asset, back->identity);
      });
    }
    throw;
  }
  return true;
}

}  // namespace grove
