/*
 * Hands names below a folder to wait_until_settled and checks which come back, in what order and
 * with what size. The cases are finished files, entries that are no files, a JPEG that never gets
 * its end, and a folder swapped for a link.
 */
#include "indexing/settling.h"

#include "support/swapping_process.h"
#include "support/testing.h"

namespace grove {
namespace {

TEST(Settling, KeepsTheOrderAndLeavesOutWhatIsNoFinishedFile) {
  TemporaryFolder folder;
  // The end marker FF D9 is followed by 100 more bytes, so it must be found before the very end of
  // the file.
  make_file(folder / "trailer.JPEG", "\xFF\xD8\xFF\xD9" + std::string(100, 'x'));
  make_file(folder / "empty.png");
  make_file(folder / "folder.png/inside");
  std::filesystem::create_symlink(make_file(folder / "plain.png", "12345"), folder / "link.png");

  const std::vector<std::string> names{"trailer.JPEG", "empty.png", "folder.png", "gone.png", "link.png", "plain.png"};
  const auto settled = wait_until_settled(folder.path(), names, {});
  ASSERT_EQ(settled.size(), 2);
  EXPECT_EQ(settled[0].rel_path, "trailer.JPEG");
  EXPECT_EQ(settled[1].rel_path, "plain.png");
  EXPECT_EQ(settled[1].status.size, 5);
}

TEST(Settling, AJpegWithoutItsEndIsWaitedForToTheLastSample) {
  TemporaryFolder folder;
  make_file(folder / "half.jpg", "\xFF\xD8 and no more");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(wait_until_settled(folder.path(), std::vector<std::string>{"half.jpg"}, {}).size(), 1);
  // Eight samples have seven pauses of 250 ms between them, 1750 ms in all. The file is then
  // returned even so.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(7 * 250));
}

TEST(Settling, LooksAtNothingThatAFolderSwappedForALinkLeadsTo) {
  constexpr int kLooks = 3;
  TemporaryFolder folder;
  make_file(folder / "root/trip/a.png", "inside");
  make_file(folder / "elsewhere/a.png", "the owner's, outside");
  std::filesystem::create_directory_symlink(folder / "elsewhere", folder / "root/link");

  SwappingProcess swapper(folder / "root/trip", folder / "root/link");
  std::vector<std::uint64_t> sizes;
  for (int i = 0; i < kLooks; ++i) {
    // Either name may be the real folder at a given moment. A look that meets the link yields no
    // file; reading through it would give 20 bytes where "inside" has 6.
    for (const std::string rel_path : {"trip/a.png", "link/a.png"}) {
      for (const SettledFile& file : wait_until_settled(folder / "root", std::vector{rel_path}, {}))
        sizes.push_back(file.status.size);
    }
  }
  swapper.stop();
  EXPECT_THAT(sizes, testing::Each(testing::Eq(std::string_view("inside").size())));
}

}  // namespace
}  // namespace grove
