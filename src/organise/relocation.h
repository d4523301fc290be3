#pragma once

#include <functional>

#include "db/asset_paths.h"
#include "platform/open_folder.h"

namespace grove {

/// One file of a relocation, on its way.
struct FileStep {
  Path from;
  Path to;
};

/// Takes the file `from` in one folder held open to the name `to` in another, or in the same. False, with nothing
/// changed, when that name is taken.
using FileMover =
    std::function<bool(const OpenFolder& from_folder, const Path& from, const OpenFolder& to_folder, const Path& to)>;

/// The `FileMover` for any two folders: it renames where it can, else it copies from the open file and removes the
/// source last, and only while its name still holds the file that was copied. However it fails, the file is whole in at
/// least one of the two places.
bool move_file(const OpenFolder& from_folder, const Path& from, const OpenFolder& to_folder, const Path& to);

struct Relocation {
  AssetId asset;
  /// The folder that the file leaves, held open, and its name there. Every step goes through the two folders, whatever
  /// their paths lead to meanwhile.
  const OpenFolder& from_folder;
  Path from;
  /// The folder that it enters, which is `from_folder` for a rename, and its name there.
  const OpenFolder& to_folder;
  Path to;
  /// What the catalog calls `to`.
  AssetPlace place;
  bool include_companions = false;

  /// The paths of the two ends, for the journal and for messages.
  Path from_path() const { return from_folder.path() / from; }
  Path to_path() const { return to_folder.path() / to; }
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
/// failure is passed on. False, with nothing changed, when the new name is taken. A companion that cannot follow stays.
/// It waits for the asset's turn (`asset_turns`).
[[nodiscard]] bool relocate_asset(Catalog& catalog, const Relocation& relocation, const FileMover& move);

}  // namespace grove
