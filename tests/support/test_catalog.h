#pragma once

#include "base/time.h"
#include "db/connection.h"
#include "platform/temporary_folder.h"

namespace grove {

/// A new catalog in a folder of its own.
struct TestCatalog {
  TemporaryFolder folder;
  Catalog catalog{open_catalog(folder / "data/catalog.sqlite", folder / "data/cache")};
  /// The same connection without its lock, for a test while it has only one thread.
  CatalogConnection& db = *catalog.lock();
};

struct SeededRoot {
  std::string display_name = "Fotos";
  bool read_only = false;
  std::string xmp_mode = "off";
};

/// Writes the rows of a scanned root at `abs_path`, on a made-up volume that is online and mounted at "/".
RootId seed_root(CatalogConnection& db, const Path& abs_path, const SeededRoot& root = {});

struct SeededAsset {
  Epoch taken_at = 1'600'000'000;
  std::string media_type = "image";
  std::string hash = "0";
  std::int64_t file_size = 1;
  int width = 40;
  int height = 30;
};

/// Writes the rows and the search entry of an asset, but no file.
AssetId seed_asset(CatalogConnection& db, RootId root, const std::string& rel_path, const SeededAsset& asset = {});

}  // namespace grove
