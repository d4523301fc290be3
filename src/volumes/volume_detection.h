#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/mounts.h"

// Everything here may be called from any thread.

namespace grove {

/// A mounted drive or share.
struct VolumeInfo {
  /// Stays the same wherever the volume is mounted: the file system's UUID, or "unc:" and the address of a share,
  /// followed by the mount's own root unless that is "/". A volume with neither is "drive:" and its mount path.
  std::string volume_uuid;
  std::string label;
  Path mount_path;
  bool is_online = true;
};

/// A folder as the catalog keeps it.
struct VolumeLocation {
  VolumeInfo volume;
  /// Empty for the volume's own top folder.
  std::string rel_path;
};

bool is_network_share(std::string_view volume_uuid);

/// Every volume that is mounted now, by the table alone. One that is mounted twice is listed twice. Never fails.
std::vector<VolumeInfo> list_mounted_volumes(const MountTable& mounts);

/// The volume on which the folder really lies, links resolved. Asks the disk, so call it outside the catalog's locks.
VolumeLocation resolve_folder_volume(const MountTable& mounts, const Path& folder);

/// Whether the folder `rel_path` of that volume is what lies at `abs_path` at this moment. The disk cannot tell: an
/// unmounted mount point is an empty folder that exists. Cheap, and it waits for no disk.
bool is_location_mounted(const MountTable& mounts, std::string_view volume_uuid, std::string_view rel_path,
                         const Path& abs_path);

}  // namespace grove
