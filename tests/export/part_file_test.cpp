/*
 * Tests how a finished part file replaces an existing archive when the file system refuses to
 * rename. The `rename` defined here fails with EPERM for source names with the chosen ending, and
 * passes other calls on to `renameat`. The ending must be null again after use, or later renames
 * on this thread would fail too.
 */
#include "export/part_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>

#include "support/testing.h"

namespace {

/// No test can mount a share, so this executable plays one that renames no file whose name ends like this.
thread_local const char* unmovable_ending = nullptr;

}  // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int rename(const char* from, const char* to) noexcept {
  if (!unmovable_ending || !std::string_view(from).ends_with(unmovable_ending))
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
  errno = EPERM;
  return -1;
}

namespace grove {
namespace {

TEST(PartFile, IsCopiedWhereItCannotBeRenamedButNeverOverAnArchiveWithoutBackup) {
  const TemporaryFolder folder;
  const Path archive = make_file(folder / "a.zip", "older");
  const auto replace_archive = [&] {
    PendingFile part = begin_part_file(OpenFolder::open(folder.path()), archive.filename());
    part.write("newer");
    commit_part_file(part);
  };

  unmovable_ending = "";
  EXPECT_EQ(failure_of(replace_archive),
            "Bestehende ZIP-Datei konnte nicht gesichert werden: Operation not permitted (os error 1)");
  EXPECT_EQ(read_file(archive), "older");

  // The older archive can be set aside now, but the part file cannot be moved, so its content has
  // to be copied. Neither a backup nor the part may remain.
  unmovable_ending = ".part";
  EXPECT_NO_THROW(replace_archive());
  unmovable_ending = nullptr;
  EXPECT_EQ(read_file(archive), "newer");
  EXPECT_THAT(files_below(folder.path()), ElementsAre("a.zip"));
}

}  // namespace
}  // namespace grove
