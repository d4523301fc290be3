#pragma once

#include "db/connection.h"

namespace grove {

/// A new read connection to the file behind `catalog`, for a read so long that others must not wait for it. The caller
/// holds no catalog lock.
inline CatalogConnection open_own_connection(const Catalog& catalog) {
  const auto [catalog_path, cache_folder] = [&] {
    const auto shared = catalog.lock();
    return std::pair(shared->catalog_path(), shared->cache_folder());
  }();
  return open_read_connection(catalog_path, cache_folder);
}

}  // namespace grove
