#pragma once

#include <functional>

#include "db/asset_paths.h"

namespace grove {

/// One file of a relocation, on its way.
struct FileStep {
  Path from;
  Path to;
};

/// Takes one file to another path. False, with nothing changed, when that path is taken.
using FileMover = std::function<bool(const Path& from, const Path& to)>;

/// The `FileMover` for any two folders: it renames where it can, else it copies and removes the source last. However it
/// fails, the file is whole in at least one of the two places.
bool move_file(const Path& from, const Path& to);

struct Relocation {
  AssetId asset;
  Path from;
  Path to;
  /// What the catalog calls `to`.
  AssetPlace place;
  bool include_companions = false;
};

/// Gives the asset its new place in one transaction. During a slow move a watcher or scan may have taken the arriving
/// file for a new asset: one at that place whose id is above `newest_before`, the newest id when the move began, gives
/// way. The file's `identity` there is stored with it: a rename keeps the inode, a copy to another volume has its own.
/// Without one, the catalog forgets it until the next scan. Fails as the catalog does.
void store_relocated_place(CatalogConnection& db, AssetId asset, const AssetPlace& place, AssetId newest_before,
                           const std::optional<FileIdentity>& identity = std::nullopt);

/// The newest asset's id, or none: what `store_relocated_place` needs to be told when a move begins.
AssetId newest_asset_id(CatalogConnection& db);

/// Moves an asset's file and companions, and stores its new place. If the catalog refuses, they all go back and the
/// failure is passed on. False, with nothing changed, when the new path is taken. A companion that cannot follow stays.
/// It waits for the asset's turn (`asset_turns`).
[[nodiscard]] bool relocate_asset(Catalog& catalog, const Relocation& relocation, const FileMover& move);

}  // namespace grove
