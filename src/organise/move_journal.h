#pragma once

#include <span>

#include "organise/relocation.h"
#include "platform/mounts.h"

// The disk and the catalog cannot change in one step. Were the program to die between the two, a scan could take the
// moved file for a new one, and its ratings, tags and albums would stay with a missing asset.

namespace grove {

/// Keeps a relocation on record in the catalog for as long as it lives.
class JournalEntry {
 public:
  /// `newest_before` is the newest asset's id when the move began (`newest_asset_id`). `companions` are the names of
  /// those that are to follow the file, in the relocation's two folders.
  JournalEntry(Catalog& catalog, const Relocation& relocation, AssetId newest_before,
               std::span<const FileStep> companions = {});
  JournalEntry(const JournalEntry&) = delete;
  ~JournalEntry();

 private:
  Catalog& catalog_;
  AssetId asset_;
};

/// Ends each move that the program's death cut in two. Where the file had arrived, or a whole copy of it, the source
/// goes and the asset takes its new place; otherwise it stays where the catalog has it. Its companions and a detour
/// over a third name follow it to that end, and copies that were cut off are removed. Each file is reached through the
/// folder of its root, and a source goes only while it is the file that the catalog knows. A move with an end on a
/// volume that is not mounted, or with a link on its way, stays in the journal, its files and asset untouched, until
/// both are there. Call it at start-up,
/// before any scan, and again when volumes come back. Any thread: it waits for each asset's turn (`asset_turns`).
void finish_interrupted_moves(Catalog& catalog, const MountTable& mounts);

}  // namespace grove
