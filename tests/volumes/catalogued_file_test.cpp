#include "platform/temporary_folder.h"
#include "support/testing.h"
#include "volumes/root_guard.h"

namespace grove {
namespace {

std::string read_all(const Descriptor& file) {
  std::string bytes(file.size(), '\0');
  bytes.resize(file.read_at(0, bytes));
  return bytes;
}

TEST(OpenCataloguedFile, OpensOnlyTheFileThatTheCatalogKnowsAndNeverALink) {
  const TemporaryFolder folder;
  const Path photo = make_file(folder / "root/trip/a.jpg", "photo");
  const Path key = make_file(folder / "key", "a stranger's");
  const FileIdentity known = file_status(photo).identity;
  const auto checked = reach_root_file(folder / "root", "trip/a.jpg");
  ASSERT_TRUE(checked);
  EXPECT_EQ(read_all(open_catalogued_file(*checked, known).value()), "photo");
  EXPECT_EQ(read_all(open_catalogued_file(*checked, std::nullopt).value()), "photo");

  // Between the check and the opening, another program gives the name to another file.
  remove_file(photo);
  std::filesystem::create_hard_link(key, photo);
  EXPECT_FALSE(open_catalogued_file(*checked, known));
  remove_file(photo);
  std::filesystem::create_symlink(key, photo);
  EXPECT_EQ(failure_of([&] { open_catalogued_file(*checked, known); }), outside_root_error().what());
  remove_file(photo);
  EXPECT_THROW(open_catalogued_file(*checked, known), SystemFailure);
}

}  // namespace
}  // namespace grove
