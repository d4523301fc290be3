/*
 * Fills a TestMounts with made-up mounts and checks what is derived from it: a volume's identity
 * and label, the volume and relative path of a folder, and whether a stored location is mounted.
 * The folder test also needs real files and a symlink, because paths are resolved on disk before
 * they are matched with mounts.
 */
#include "volumes/volume_detection.h"

#include "support/test_mounts.h"
#include "support/testing.h"

namespace grove {
namespace {

// A UUID is followed by the mounted root, which keeps subvolumes of one disk apart. Without one,
// the identity comes from the share, or from the mount path as for tmpfs. The cifs source is
// lowercased, while the nfs4 source keeps its case.
TEST(VolumeDetection, GivesEachKindOfMountItsIdentityAndLabel) {
  const struct {
    Mount mount;
    std::string_view identity;
    std::string_view label;
  } cases[] = {
      {{.mount_path = "/m", .uuid = "12AB-34CD", .label = "Backup"}, "12AB-34CD", "Backup (/m)"},
      {{.mount_path = "/m", .uuid = "abc", .root = "/@home"}, "abc/@home", "Lokaler Datenträger (/m)"},
      {{.mount_path = "/m", .type = "tmpfs", .source = "tmpfs"}, "drive:/m", "Lokaler Datenträger (/m)"},
      {{.mount_path = "/m", .type = "cifs", .source = "//NAS/Photos"}, "unc://nas/photos", "NAS Photos"},
      {{.mount_path = "/m", .type = "nfs4", .source = "nas:/export/Photos/"}, "unc:nas:/export/Photos/", "NAS Photos"},
      {{.mount_path = "/m", .type = "gvfs", .source = "smb-share:server=nas,share=photos,user=me"},
       "unc:smb-share:server=nas,share=photos,user=me",
       "NAS photos"},
  };
  for (const auto& [mount, identity, label] : cases) {
    TestMounts mounts;
    mounts.mount(mount);
    // The table already holds a root mount, so the one just added is the last.
    const VolumeInfo volume = list_mounted_volumes(mounts).back();
    EXPECT_EQ(volume.volume_uuid, identity);
    EXPECT_EQ(volume.label, label);
  }
}

TEST(VolumeDetection, AFolderBelongsToTheNearestMountAboveItsRealPlace) {
  const TemporaryFolder folder;
  const Path base = resolve_path(folder.path());
  make_file(base / "disk/a\\b:c/2020/x");
  std::filesystem::create_directory_symlink(base / "disk/a\\b:c", base / "link");
  TestMounts mounts;
  mounts.mount({.mount_path = base / "disk", .uuid = "disk"});
  const auto resolve = [&](const Path& path) {
    const VolumeLocation location = resolve_folder_volume(mounts, path);
    return location.volume.volume_uuid + "|" + location.rel_path;
  };

  // The link is followed and the trailing slash dropped, while backslash and colon stay ordinary
  // characters of a name.
  EXPECT_EQ(resolve(base / "link/2020/"), "disk|a\\b:c/2020");
  EXPECT_EQ(resolve(base / "disk"), "disk|");
  // "disk2" starts with the text "disk" but does not lie below that mount, so the root mount takes
  // it.
  EXPECT_EQ(resolve(base / "disk2"), "test|" + (base / "disk2").relative_path().native());
  EXPECT_THAT(failure_of([&] { resolve(base / "\xFF"); }), StartsWith("Ungültiger Windows-Pfad: "));

  mounts.unmount("/");
  EXPECT_EQ(resolve_folder_volume(mounts, base).volume.label, "Laufwerk (/)");
}

TEST(VolumeDetection, ALocationIsMountedOnlyWhileItsOwnVolumeShowsThere) {
  TestMounts mounts;
  const auto is_mounted = [&] { return is_location_mounted(mounts, "disk", "Fotos", "/m/Fotos"); };
  EXPECT_FALSE(is_mounted());
  mounts.mount({.mount_path = "/m", .uuid = "disk"});
  EXPECT_TRUE(is_mounted());
  mounts.mount({.mount_path = "/m/Fotos", .uuid = "cover"});
  EXPECT_FALSE(is_mounted());
  mounts.unmount("/m/Fotos");
  mounts.unmount("/m");
  mounts.mount({.mount_path = "/m", .uuid = "another"});
  // The right disk at another place does not make /m/Fotos mounted.
  mounts.mount({.mount_path = "/elsewhere", .uuid = "disk"});
  EXPECT_FALSE(is_mounted());
}

}  // namespace
}  // namespace grove
