#include "platform/trash.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>

#include "platform/environment.h"
#include "support/testing.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

struct Trash : testing::Test {
  const Path trash = user_data_folder().value() / "Trash";
  const TemporaryFolder folder;

  void SetUp() override {
    fs::remove_all(trash / "files");
    fs::remove_all(trash / "info");
  }
};

TEST_F(Trash, AFileCanBeRestoredFromWhereItWasPut) {
  const Path photo = make_file(folder / "a b%.jpg", "photo");
  make_file(trash / "files/a b%.jpg", "an older one");
  make_file(trash / "info/a b%.jpg.trashinfo", "[Trash Info]\nPath=/elsewhere/a%20b%25.jpg\n");

  move_to_trash(photo);
  EXPECT_FALSE(path_exists(photo));
  EXPECT_THAT(files_below(trash / "files"), testing::SizeIs(2));
}

TEST_F(Trash, AFileWhoseOriginTheTrashCannotRecordGoesBack) {
  // The desktop numbers a name that the trash holds already before its first dot: "x.y.jpg" goes in as "x.2.y.jpg".
  for (const std::string name : {"a.jpg", "x.y.jpg"}) {
    SCOPED_TRACE(name);
    SetUp();
    make_file(trash / "files" / name, "an older one");
    make_file(trash / "info" / (name + ".trashinfo"), "[Trash Info]\nPath=/elsewhere/" + name + "\n");
    const Path photo = make_file(folder / name, "photo");
    // As on a full volume: the desktop creates the entry's information, cannot write it, and says nothing.
    const rlimit unlimited = [] {
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      return limit;
    }();
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit nothing = unlimited;
    nothing.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &nothing);
    const auto refusal = failure_of([&] { move_to_trash(photo); });
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_THAT(refusal, HasSubstr("Ort der Datei"));
    EXPECT_EQ(read_file(photo), "photo");
    EXPECT_THAT(files_below(trash / "files"), ElementsAre(name));
    EXPECT_THAT(files_below(trash / "info"), ElementsAre(name + ".trashinfo"));
  }
}

TEST(VolumeTrash, TakesAFileOfAnotherVolumeToTheTopOfThatVolume) {
  constexpr int kCannotMount = 77;
  const TemporaryFolder folder;
  const pid_t child = ::fork();
  if (child == 0) {
    // A disk of its own, in a mount namespace of its own.
    const Path image = folder / "disk.img";
    const Path usb = folder / "usb";
    std::filesystem::create_directories(usb);
    std::filesystem::resize_file(make_file(image), 16 << 20);
    const std::string mount =
        fmt::format("mkfs.ext4 -q -F '{}' && mount -o loop '{}' '{}'", image.native(), image.native(), usb.native());
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        std::system(mount.c_str()) != 0)
      ::_exit(kCannotMount);
    const Path trash = usb / fmt::format(".Trash-{}", ::getuid());
    make_file(usb / "photos/a b.jpg", "photo");
    move_to_trash(OpenFolder::open(usb / "photos"), "a b.jpg");
    make_file(usb / "photos/a b.jpg", "another");
    // As a root's own folder is reached for a file at its top.
    move_to_trash(OpenFolder::open(usb / "photos").reach(""), "a b.jpg");
    // As a root that is the volume's own top is reached for a file at its top.
    make_file(usb / "top.jpg", "top");
    move_to_trash(OpenFolder::open(usb).reach(""), "top.jpg");

    EXPECT_THAT(files_below(usb / "photos"), IsEmpty());
    EXPECT_EQ(read_file(trash / "files/a b.jpg"), "photo");
    EXPECT_EQ(read_file(trash / "files/a b.2.jpg"), "another");
    EXPECT_EQ(read_file(trash / "files/top.jpg"), "top");
    EXPECT_FALSE(path_exists(usb / "top.jpg"));
    EXPECT_THAT(read_file(trash / "info/top.jpg.trashinfo"), testing::HasSubstr("\nPath=top.jpg\n"));
    // As the desktop writes it: the path from the volume's top, escaped.
    EXPECT_THAT(read_file(trash / "info/a b.2.jpg.trashinfo"),
                testing::MatchesRegex("\\[Trash Info\\]\nPath=photos/a%20b\\.jpg\nDeletionDate=[-0-9T:]+\n"));
    EXPECT_EQ(file_status(trash).permissions, 0700);
    ::umount2(usb.c_str(), MNT_DETACH);
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "Cannot mount a disk here";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace grove
