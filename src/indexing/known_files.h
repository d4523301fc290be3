#pragma once

#include <unordered_map>

#include "base/time.h"
#include "db/connection.h"
#include "platform/files.h"

// The catalog's side of change detection. A path or an id without a row is no failure.

namespace grove {

struct KnownFile {
  AssetId id;
  std::int64_t file_size = 0;
  Epoch mtime_epoch = 0;
  bool thumb_ready = false;
  bool is_missing = false;
  /// None where the catalog does not know it yet.
  std::optional<FileIdentity> identity;
};

/// By path below the root.
using KnownFiles = std::unordered_map<std::string, KnownFile>;

/// Every asset of the root, the missing ones too.
KnownFiles load_known_files(CatalogConnection& db, RootId root);

/// The asset at that place, if it has this size and modification time, and this inode where the catalog knows it.
std::optional<KnownFile> lookup_unchanged_asset(CatalogConnection& db, RootId root, std::string_view rel_path,
                                                std::int64_t file_size, Epoch mtime_epoch, FileIdentity identity);

/// Whether an asset of the root, be it missing, lies at that place.
bool has_asset_at(CatalogConnection& db, RootId root, std::string_view rel_path);

/// Whether a file that the catalog knows as `known` may be one that was written anew under its name since. Only the
/// inode tells: the device number of one file system may change when it is mounted again.
bool is_other_file(const std::optional<FileIdentity>& known, const FileIdentity& found);

/// Both ends of each move that the journal holds (`move_journal`). Until it ends, neither is a new file nor a gone one:
/// one of its volumes may be away, and the move's asset is the file's.
std::vector<Path> list_moving_files(CatalogConnection& db);

/// Ask `is_root_mounted` first: the files of an unplugged drive are not missing. Answers whether a present asset was
/// there.
bool mark_asset_missing(CatalogConnection& db, RootId root, std::string_view rel_path);

void clear_asset_missing(CatalogConnection& db, AssetId asset);

void set_root_last_scanned(CatalogConnection& db, RootId root, Epoch time);

}  // namespace grove
