#include "platform/open_folder.h"

#include "support/testing.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

struct OpenFolderTest : testing::Test {
  OpenFolderTest() {
    make_file(folder / "root/trip/a.jpg", "photo");
    make_file(folder / "elsewhere/a.jpg", "a stranger's");
    fs::create_directory_symlink(folder / "elsewhere", folder / "root/link");
    fs::create_directory_symlink(folder / "root/trip", folder / "root/alias");
    make_file(folder / "root/file", "not a folder");
  }

  const TemporaryFolder folder;
};

TEST_F(OpenFolderTest, ReachesOnlyFoldersBeneathItThroughNoLink) {
  const OpenFolder root = OpenFolder::open(folder / "root");
  const struct {
    const char* rel_path;
    int error;
  } cases[] = {{"trip", 0},
               {"trip/.", 0},
               {"", 0},
               {"link", ELOOP},
               {"alias", ELOOP},
               {"link/", ELOOP},
               {"../elsewhere", EXDEV},
               {"trip/../..", EXDEV},
               {"/tmp", EXDEV},
               {"file", ENOTDIR},
               {"gone", ENOENT}};
  for (const auto& [rel_path, error] : cases) {
    for (const bool walking : {false, true}) {
      SCOPED_TRACE(fmt::format("{} {}", rel_path, walking ? "walked" : "resolved"));
      const auto reach = [&] { return walking ? root.walk(rel_path) : root.reach(rel_path); };
      if (error == 0) {
        EXPECT_EQ(reach().path(), folder / "root" / rel_path);
        continue;
      }
      try {
        reach();
        ADD_FAILURE() << "reached";
      } catch (const SystemFailure& failure) {
        EXPECT_EQ(failure.code(), error);
      }
    }
  }
  EXPECT_THROW(OpenFolder::open(folder / "root/alias"), SystemFailure);
}

TEST_F(OpenFolderTest, ActsInTheFolderItHoldsWhereverItsPathLeadsSince) {
  const OpenFolder trip = OpenFolder::open(folder / "root/trip");
  ASSERT_EQ(trip.status("a.jpg")->kind, FileKind::regular);
  EXPECT_EQ(trip.status("gone"), std::nullopt);
  // Another program swaps the folder for a link to a copy outside.
  fs::rename(folder / "root/trip", folder / "root/moved");
  fs::create_directory_symlink(folder / "elsewhere", folder / "root/trip");

  EXPECT_FALSE(trip.rename_no_replace("a.jpg", "a.jpg"));
  EXPECT_TRUE(trip.rename_no_replace("a.jpg", "b.jpg"));
  EXPECT_THAT(trip.names(), ElementsAre("b.jpg"));
  EXPECT_EQ(read_file(folder / "root/moved/b.jpg"), "photo");
  trip.remove("b.jpg");
  EXPECT_THAT(files_below(folder / "root/moved"), IsEmpty());
  EXPECT_EQ(read_file(folder / "elsewhere/a.jpg"), "a stranger's");
  EXPECT_THROW(trip.open_regular_file("."), SystemFailure);
}

}  // namespace
}  // namespace grove
