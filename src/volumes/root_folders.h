#pragma once

#include "db/roots.h"
#include "volumes/volume_detection.h"

// Changes to the catalog's roots and mirrors. None of them touches a user's file.

namespace grove {

struct RootSettings {
  bool read_only = true;
  std::string xmp_mode;
  /// Absent, a new link has none and an update keeps those it finds.
  std::optional<std::vector<std::string>> exclude_patterns;
};

Failure root_missing_error();

/// Makes the folder a root. One that is a root already keeps its name and takes the new settings; another root's
/// mirror is refused.
Root link_root_location(CatalogConnection& db, const VolumeLocation& location, const std::string& display_name,
                        const RootSettings& settings);

Root update_root_settings(CatalogConnection& db, RootId id, const RootSettings& settings);

/// What a removed root leaves behind in the preview cache.
struct RemovedContent {
  std::vector<AssetId> assets;
  std::vector<FaceId> faces;
};

/// Removes the root with all that the catalog knows of its files, and the persons who are left without a face.
RemovedContent delete_root_folder(CatalogConnection& db, RootId id);

// These two end by activating mirrors, which asks the disks, so they do their own locking.

Root insert_root_mirror(Catalog& catalog, RootId root, const VolumeLocation& location);

/// Refuses a root's last mirror. When the primary goes, the oldest that is left succeeds it.
Root delete_root_mirror(Catalog& catalog, MirrorId id);

}  // namespace grove
