#pragma once

#include <unordered_map>

#include "base/time.h"
#include "db/connection.h"

// The catalog's side of change detection. A path or an id without a row is no failure.

namespace grove {

struct KnownFile {
  AssetId id;
  std::int64_t file_size = 0;
  Epoch mtime_epoch = 0;
  bool thumb_ready = false;
  bool is_missing = false;
};

/// By path below the root.
using KnownFiles = std::unordered_map<std::string, KnownFile>;

/// Every asset of the root, the missing ones too.
KnownFiles load_known_files(CatalogConnection& db, RootId root);

/// The asset at that place, if it has this size and modification time.
std::optional<KnownFile> lookup_unchanged_asset(CatalogConnection& db, RootId root, std::string_view rel_path,
                                                std::int64_t file_size, Epoch mtime_epoch);

/// Both ends of each move that the journal holds (`move_journal`). Until it ends, neither is a new file nor a gone one:
/// one of its volumes may be away, and the move's asset is the file's.
std::vector<Path> list_moving_files(CatalogConnection& db);

/// Ask `is_root_mounted` first: the files of an unplugged drive are not missing.
void mark_asset_missing(CatalogConnection& db, RootId root, std::string_view rel_path);

void clear_asset_missing(CatalogConnection& db, AssetId asset);

void set_root_last_scanned(CatalogConnection& db, RootId root, Epoch time);

}  // namespace grove
