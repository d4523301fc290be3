#pragma once

#include <functional>

#include "db/connection.h"
#include "platform/files.h"

namespace grove {

struct AssetPlace {
  RootId root_id;
  std::string rel_path;
  /// Empty at the root's top.
  std::string rel_dir;
  std::string file_name;
};

/// The place of the file at `rel_path` below the root.
AssetPlace place_in_root(RootId root, const Path& rel_path);

/// Stores where an asset's file lies now, with its search entry, in one transaction. The asset is no longer missing,
/// which a watcher may have made it on seeing the file leave.
void update_asset_path_tx(CatalogConnection& db, AssetId id, const AssetPlace& place);

/// The device and inode of the asset's file as the catalog last saw it (`file_device`, `file_inode`); none where it
/// does not know them, as in a catalog made before it kept them. Read from two columns that start at `first`.
std::optional<FileIdentity> read_file_identity(const Row& row, int first);

/// The identity of the asset's file as the catalog keeps it; none for an unknown asset and where it keeps none.
std::optional<FileIdentity> select_file_identity(CatalogConnection& db, AssetId id);

/// Whether an asset, be it missing, is the file that `file` describes, as a photo is that another program renamed: its
/// device, inode, size and time are those that the catalog last saw. A copy of it on another disk is not, nor is a new
/// file that was given the inode of a file deleted since.
bool has_asset_as(CatalogConnection& db, const FileStatus& file);

/// What the clean-up of our unfinished files (`remove_abandoned_files`) spares in a folder where assets may lie: a file
/// that is one (`has_asset_as`), since another program may have given a photo such a name. Locks `catalog` to ask.
std::function<bool(const FileStatus&)> spare_catalogued_files(Catalog& catalog);

/// Stores the identity of the asset's file, or forgets it.
void store_file_identity(CatalogConnection& db, AssetId id, const std::optional<FileIdentity>& identity);

}  // namespace grove
