/*
 * Gives mounts an identity and a label, and finds the mount on which a path lies by comparing
 * paths with the mount table. The table's list feeds the search for the nearest mount, on which
 * both the resolving of a folder and the check of a stored location rest. The resolving normalizes
 * its path first; the check takes its path as given.
 */
#include "volumes/volume_detection.h"

#include <algorithm>

#include "base/failure.h"
#include "base/text.h"

namespace grove {
namespace {

constexpr std::string_view kSharePrefix = "unc:";

bool is_smb(const Mount& mount) {
  return mount.type == "cifs" || mount.type == "smb3";
}

bool is_share(const Mount& mount) {
  return is_smb(mount) || mount.type == "nfs" || mount.type == "nfs4" || mount.type == kGvfsType;
}

/// "Photos" of "//nas/Photos", "nas:/export/Photos" or "smb-share:server=nas,share=Photos".
std::string_view share_name(std::string_view source) {
  // The keys form the outer loop, so "share=" wins over "host=" wherever the two stand in the
  // source.
  for (const std::string_view key : {"share=", "volume=", "host="}) {
    for (const std::string_view option : split(source, ":,")) {
      if (option.starts_with(key)) return option.substr(key.size());
    }
  }
  // "nas:/export/Photos" splits into "nas", "", "export" and "Photos"; the last one is the name.
  auto names = split(source, "/:");
  std::erase(names, "");
  return names.empty() ? source : names.back();
}

std::string identity_of(const Mount& mount) {
  // Keeps mounts of different folders of one file system apart: "/photos" of UUID X becomes
  // "X/photos", the whole of it just "X".
  const std::string root = mount.root == "/" ? "" : mount.root;
  // SMB names ignore case, so "//NAS/Photos" and "//nas/photos" must give one identity. An NFS
  // source keeps its case.
  if (is_share(mount))
    return fmt::format("{}{}{}", kSharePrefix, is_smb(mount) ? to_lower(mount.source) : mount.source, root);
  return mount.uuid.empty() ? "drive:" + mount.mount_path.native() : mount.uuid + root;
}

std::string label_of(const Mount& mount) {
  if (is_share(mount)) return fmt::format("NAS {}", share_name(mount.source));
  return fmt::format("{} ({})", mount.label.empty() ? "Lokaler Datenträger" : mount.label, mount.mount_path.native());
}

/// The volume with the longest mount path above `path`. There always is one, since "/" is always listed.
VolumeInfo volume_holding(const MountTable& mounts, const Path& path) {
  VolumeInfo nearest;
  for (VolumeInfo& volume : list_mounted_volumes(mounts)) {
    // With >=, the later listed of two volumes at the same mount path wins.
    const bool is_nearer = volume.mount_path.native().size() >= nearest.mount_path.native().size();
    if (is_nearer && is_path_inside(path, volume.mount_path)) nearest = std::move(volume);
  }
  return nearest;
}

}  // namespace

// Goes by the identity alone, so it also answers for a stored volume that is not mounted now.
bool is_network_share(std::string_view volume_uuid) {
  return volume_uuid.starts_with(kSharePrefix);
}

std::vector<VolumeInfo> list_mounted_volumes(const MountTable& mounts) {
  std::vector<VolumeInfo> volumes;
  for (const Mount& mount : mounts.mounts()) {
    if (is_valid_utf8(mount.mount_path.native()))
      volumes.push_back({to_valid_utf8(identity_of(mount)), to_valid_utf8(label_of(mount)), mount.mount_path});
  }
  // Inside a chroot the table does not list the top folder.
  if (std::ranges::count(volumes, Path("/"), &VolumeInfo::mount_path) == 0)
    volumes.push_back({"drive:/", "Laufwerk (/)", "/"});
  return volumes;
}

VolumeLocation resolve_folder_volume(const MountTable& mounts, const Path& folder) {
  // Must come before the search: a link that leads to another drive would otherwise be counted to
  // the drive that holds the link.
  const Path real = normalize_path(folder);
  if (!real.is_absolute() || !is_valid_utf8(real.native()))
    fail("Ungültiger Windows-Pfad: {}", to_valid_utf8(real.native()));

  VolumeInfo volume = volume_holding(mounts, real);
  // The relative path of two equal paths would be ".", but the top folder is kept as an empty
  // text.
  std::string rel_path = real == volume.mount_path ? Path() : real.lexically_relative(volume.mount_path);
  return {std::move(volume), std::move(rel_path)};
}

bool is_location_mounted(const MountTable& mounts, std::string_view volume_uuid, std::string_view rel_path,
                         const Path& abs_path) {
  const VolumeInfo volume = volume_holding(mounts, abs_path);
  // Once a volume is unmounted, the path falls to the volume beneath, whose identity differs. The
  // second test turns down another folder of the right volume.
  return volume.volume_uuid == volume_uuid && join_rel_path(volume.mount_path, rel_path) == abs_path;
}

}  // namespace grove
