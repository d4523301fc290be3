#pragma once

#include "db/connection.h"
#include "volumes/volume_detection.h"

namespace grove {

/// Creates or refreshes the volume's row.
void insert_volume(CatalogConnection& db, const VolumeInfo& volume);

// These two ask disks and servers, and lock `catalog` only in between. Any thread.

/// Brings every stored volume in line with the `detected` ones, then activates mirrors. A share must also answer to
/// count as online. Answers whether anything changed.
bool sync_volumes(Catalog& catalog, const std::vector<VolumeInfo>& detected);

/// Points every root at its first mirror, the primary foremost, that is online and has its folder; failing that, at the
/// first that is online; failing that, at the first. Answers whether a root moved.
bool activate_reachable_mirrors(Catalog& catalog);

}  // namespace grove
