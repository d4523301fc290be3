#pragma once

#include <span>
#include <stop_token>

#include "db/connection.h"
#include "platform/mounts.h"

// Keeps the catalog and the XMP sidecars in step, as far as a root's `xmp_mode` allows. Call these from any thread,
// without holding the catalog's lock: they take it for their statements and never while they wait for a disk.

namespace grove {

/// Writes the rating, label and tags that the catalog now holds into the asset's sidecar, and answers its path. None
/// unless the asset is online, in a "read_write" root and inside no read-only one.
std::optional<Path> write_asset_sidecar(Catalog& catalog, const MountTable& mounts, AssetId id);

/// For after a change to these assets. Never fails: the change stands, whatever becomes of their sidecars.
void write_asset_sidecars(Catalog& catalog, const MountTable& mounts, std::span<const AssetId> ids);

/// Adds what the sidecars of a root's present assets say to the catalog, in one transaction, and answers how many were
/// read. It takes nothing away. 0 for a root that is offline or has its sidecars "off", and after a stop.
std::size_t import_xmp_sidecars(Catalog& catalog, RootId id, const std::stop_token& stop = {});

}  // namespace grove
