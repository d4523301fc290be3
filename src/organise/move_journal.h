#pragma once

#include "organise/relocation.h"

// The disk and the catalog cannot change in one step. Were the program to die between the two, a scan could take the
// moved file for a new one, and its ratings, tags and albums would stay with a missing asset.

namespace grove {

/// Keeps a relocation on record in the catalog for as long as it lives.
class JournalEntry {
 public:
  /// `newest_before` is the newest asset's id when the move began (`newest_asset_id`).
  JournalEntry(Catalog& catalog, const Relocation& relocation, AssetId newest_before);
  JournalEntry(const JournalEntry&) = delete;
  ~JournalEntry();

 private:
  Catalog& catalog_;
  AssetId asset_;
};

/// Gives each asset whose file had already moved when the program died its new place. Call it at start-up, before any
/// scan. It changes no file.
void finish_interrupted_moves(Catalog& catalog);

}  // namespace grove
