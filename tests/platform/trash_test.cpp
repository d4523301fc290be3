#include "platform/trash.h"

#include <sys/resource.h>

#include <csignal>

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

}  // namespace
}  // namespace grove
