#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace grove {

/// One entry of the mount table.
struct Mount {
  Path mount_path;
  /// The file system's own UUID and label; empty where it has none.
  std::string uuid;
  std::string label;
  /// The file system's folder that shows at `mount_path`. Bind mounts and subvolumes differ only in this.
  std::string root = "/";
  /// Such as "ext4" or "cifs".
  std::string type;
  /// A device, or the address of a share.
  std::string source;
};

/// The type of the desktop's network folder. Each share in it is listed as a mount of its own, with its folder's name
/// as the source.
inline constexpr std::string_view kGvfsType = "gvfs";

/// What is mounted. Tests put their own table in place of the system's.
class MountTable {
 public:
  virtual ~MountTable() = default;

  /// The mounts that can be seen at this moment. Cheap: it waits for no disk and no server. Any thread; never fails.
  virtual std::vector<Mount> mounts() const = 0;
};

const MountTable& system_mount_table();

/// Reads a file in the format of /proc/self/mountinfo, but no UUIDs or labels. It leaves out the mounts that others
/// cover, and the placeholders of the automounter.
std::vector<Mount> read_mount_info(const Path& file);

/// Whether a path on a network share exists. A server that keeps us waiting for seconds counts as gone. Never fails.
bool remote_path_exists(const Path& path);

}  // namespace grove
