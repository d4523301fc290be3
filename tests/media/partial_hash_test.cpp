/*
 * Checks compute_partial_hash on files from empty to 200'000 bytes against fixed digests, and its
 * error for an absent file.
 */
#include "media/partial_hash.h"

#include "support/testing.h"

namespace grove {
namespace {

TEST(PartialHash, CoversTheSizeAndBothEndsAndNeverChanges) {
  const TemporaryFolder folder;
  // Worked out apart from our code, by hashing the size and the two windows as one file.
  const std::pair<std::size_t, const char*> cases[] = {
      {0, "71e0a99173564931c0b8acc52d2685a8e39c64dc52e3d02390fdac2a12b155cb"},
      {65'536, "56613f3bfabb8767c072fdab4fae592d58b28aeec07216b346280805c3a80ffd"},
      {65'537, "411ad7463817b0c2d0ca66993b7cc68018b6f62debf35818eb336903cbbdd2d1"},
      {200'000, "7fbd1874c8de21638187c8b2b6424104bef3f89970628827508a18ea2fa26cc1"},
  };
  for (const auto& [size, expected] : cases) {
    std::string content(size, '\0');
    // The pattern repeats every 251 bytes, so a window read at the wrong offset holds other bytes:
    // at 65'536 the values start at 25, since 65'536 % 251 is 25. Constant content would hide such
    // a mistake.
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(i % 251);
    const PartialHash result = compute_partial_hash(make_file(folder / "file", content));
    EXPECT_EQ(result.hash, expected) << size;
    EXPECT_EQ(result.size, size);
  }
  EXPECT_THAT(failure_of([&] { compute_partial_hash(folder / "absent"); }), StartsWith("Datei nicht lesbar: "));
}

}  // namespace
}  // namespace grove
