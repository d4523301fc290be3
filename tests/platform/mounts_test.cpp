/*
 * Parses a hand-written mountinfo table and compares the mounts it lists, then checks that the
 * running system's own table holds /proc.
 */
#include "platform/mounts.h"

#include "support/testing.h"

namespace grove {
namespace {

TEST(Mounts, ListsOnlyThoseThatCanBeSeen) {
  const TemporaryFolder folder;
  // Mount 33 lies at the path of its parent 31, so it hides both 31 and the child 32. Mount 35 on
  // /mnt likewise covers 34 at /mnt/buried. An autofs entry is not listed itself: /idle
  // disappears, while /nas shows the cifs mounted on it. The raw string hands \040 to the parser
  // undecoded.
  const Path table = make_file(folder / "mountinfo", R"(21 27 0:20 / /proc rw - proc proc rw
27 1 8:1 /@ / rw shared:1 - btrfs /dev/sda1 rw
30 27 8:17 / /media/My\040Disk rw - exfat /dev/sdb1 rw
31 27 0:31 / /replaced rw - tmpfs below rw
32 31 0:32 / /replaced/child rw - tmpfs child rw
33 31 0:33 / /replaced rw - tmpfs above rw
34 27 0:34 / /mnt/buried rw - tmpfs buried rw
35 27 0:35 / /mnt rw - tmpfs lid rw
36 27 0:36 / /idle rw - autofs systemd-1 rw
37 27 0:37 / /nas rw - autofs systemd-1 rw
38 37 0:38 / /nas rw - cifs //nas/Photos rw
)");
  std::vector<std::string> mounts;
  for (const Mount& mount : read_mount_info(table))
    mounts.push_back(fmt::format("{}|{}|{}|{}", mount.mount_path.native(), mount.root, mount.type, mount.source));

  EXPECT_THAT(mounts, ElementsAre("/proc|/|proc|proc", "/|/@|btrfs|/dev/sda1", "/media/My Disk|/|exfat|/dev/sdb1",
                                  "/replaced|/|tmpfs|above", "/mnt|/|tmpfs|lid", "/nas|/|cifs|//nas/Photos"));
  EXPECT_THAT(read_mount_info(folder / "absent"), IsEmpty());
}

TEST(Mounts, ReadsTheSystemsOwnTable) {
  EXPECT_THAT(system_mount_table().mounts(), testing::Contains(testing::Field(&Mount::mount_path, "/proc")));
}

}  // namespace
}  // namespace grove
