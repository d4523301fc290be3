/*
 * Checks the file operations that others build on: writing beside a target and renaming into
 * place, clearing up after a run that died, replacing, copying, walking a folder and comparing
 * paths. A PendingFile is written first and takes its target's name only on commit; destroyed
 * before that, it leaves the target alone. The tests provoke the awkward cases on a real file
 * system, with links, a fifo and a process that ends without destructors, and several list the
 * whole folder afterwards so that leftovers show.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/file_transfer.h"
#include "support/testing.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

TEST(PendingFile, ReplacesOnlyWhenCommittedAndKeepsThePermissions) {
  const TemporaryFolder folder;
  // 255 bytes is the longest file name Linux file systems commonly allow, so a temporary name
  // cannot be made by simply adding to the target's.
  const std::string longest_name(255, 'a');
  const Path target = make_file(folder / longest_name, "old");
  fs::permissions(target, fs::perms(0640));
  {
    // Goes out of scope without a commit, so the target must keep "old" and the half-written file
    // must vanish.
    PendingFile abandoned(target);
    abandoned.write("half");
    EXPECT_TRUE(is_unfinished_output(abandoned.path().filename().native()));
  }
  EXPECT_EQ(read_file(target), "old");

  write_file_atomically(target, "new");
  EXPECT_EQ(read_file(target), "new");
  EXPECT_EQ(file_status(target).permissions, 0640U);
  EXPECT_THAT(files_below(folder.path()), ElementsAre(longest_name));
  // The marker in the middle of a name is not enough, or a user's own photo could be taken for a
  // leftover.
  EXPECT_FALSE(is_unfinished_output("holiday.tmp.1.jpg"));
}

TEST(PendingFile, AFileForTheOwnerAloneStaysSoWhateverItReplaces) {
  const TemporaryFolder folder;
  fs::permissions(make_file(folder / "old"), fs::perms(0644));
  // One target does not exist and the other is readable by all. Asking for Readers::owner
  // overrides the rule that a replaced file hands on its permissions.
  for (const Path& target : {folder / "new", folder / "old"}) {
    write_file_atomically(target, "private", Durability::unsynced, Readers::owner);
    EXPECT_EQ(file_status(target).permissions, 0600U) << target;
  }
  create_folders(folder / "a/b", Readers::owner);
  // The parent made along the way is as closed as the folder asked for.
  EXPECT_EQ(file_status(folder / "a").permissions, 0700U);
  EXPECT_EQ(file_status(folder / "a/b").permissions, 0700U);
}

TEST(PendingFile, OnlyTheUnfinishedFilesOfARunThatHasEndedAreRemoved) {
  const TemporaryFolder folder;
  const Path photo = make_file(folder / "a.jpg", "photo");
  // The number returned is the one the ended process put into the names of its files, so the names
  // below can be built from it.
  const int ended = run_in_a_process_that_dies([&] {
    PendingFile copy(folder / "a.jpg");
    PendingFile archive(folder / "Export.zip", Durability::synced, hidden_part_name);
    copy.write("half");
    archive.write("half");
    // As a kill would end it: no destructor runs.
    ::_exit(0);
  });
  // Belongs to this process, which is still running, so the clearing must spare it.
  const PendingFile running(folder / "b.jpg");
  // Old files set aside during a replacement carry the same number but may be all that is left of
  // the user's data.
  for (const std::string_view parked : {"a.jpg.bak.{}.0", ".Export.zip.{}.0.bak"})
    make_file(folder / fmt::format(fmt::runtime(parked), ended), "the only copy");
  // Lookalikes that must stay: a name without the final counter, a folder, and a link to a photo.
  make_file(folder / fmt::format("notes.tmp.{}", ended));
  create_folders(folder / fmt::format("trip.tmp.{}.0", ended));
  fs::create_symlink(photo, folder / fmt::format("link.jpg.tmp.{}.0", ended));

  const std::string copy_start = fmt::format("a.jpg.tmp.{}.", ended);
  const std::string archive_start = fmt::format(".Export.zip.{}.", ended);
  const auto is_cut_off = [&](const std::string& name) {
    return name.starts_with(copy_start) || (name.starts_with(archive_start) && name.ends_with(".part"));
  };
  std::vector<std::string> kept = files_below(folder.path());
  // Without this check the test would pass for nothing if the process had left no files or had
  // named them otherwise.
  ASSERT_EQ(std::ranges::count_if(kept, is_cut_off), 2);
  std::erase_if(kept, is_cut_off);

  remove_abandoned_files(folder.path());
  EXPECT_EQ(files_below(folder.path()), kept);
  // Asked separately because files_below lists no empty folders.
  EXPECT_TRUE(is_folder(folder / fmt::format("trip.tmp.{}.0", ended)));
  EXPECT_TRUE(fs::is_symlink(folder / fmt::format("link.jpg.tmp.{}.0", ended)));
  EXPECT_EQ(read_file(photo), "photo");
}

TEST(PendingFile, ANewFileTakesNoNameThatIsInUse) {
  const TemporaryFolder folder;
  make_file(folder / "taken", "theirs");
  // A check that follows links would call this name free, since the link leads nowhere, but it is
  // in use.
  fs::create_symlink("nowhere", folder / "dangling");

  PendingFile file(folder / "taken");
  file.write("ours");
  EXPECT_FALSE(file.commit_as_new(folder / "taken"));
  EXPECT_FALSE(file.commit_as_new(folder / "dangling"));
  // The two refusals leave the pending file intact, so it can still be committed. A name differing
  // only in case counts as another one.
  EXPECT_TRUE(file.commit_as_new(folder / "Taken"));
  EXPECT_EQ(read_file(folder / "taken") + read_file(folder / "Taken"), "theirsours");
}

TEST(ReplaceFile, PutsTheOldFileBackWhenTheNewOneCannotArrive) {
  const TemporaryFolder folder;
  make_file(folder / "target", "old");
  // A file on another file system fails both renames.
  EXPECT_THROW(replace_file_atomically("/proc/version", folder / "target"), SystemFailure);
  // The old file, moved aside for the replacement, is back under its name and no second copy
  // remains.
  EXPECT_THAT(files_below(folder.path()), ElementsAre("target"));
  EXPECT_EQ(read_file(folder / "target"), "old");
}

TEST(FileCopy, FailsWhenItsSourceChangesWhileItWaitsForTheDisk) {
  const TemporaryFolder folder;
  const Path source = make_file(folder / "source", "one");
  PendingFile copy(folder / "copy");
  // Begun from a path, so finish_copy looks at whatever has that name by then and finds another
  // file.
  const CopySource copied = begin_copy(source, copy);
  make_file(source, "another");
  EXPECT_THROW(finish_copy(copied, copy), SystemFailure);

  // An open file is asked again itself, whatever now has its name.
  PendingFile second(folder / "second");
  const CopySource opened = begin_copy(Descriptor::open_regular_file(source), second);
  // Puts a new file under the name, while the descriptor still holds the old one, which has not
  // changed.
  make_file(source, "a third");
  EXPECT_NO_THROW(finish_copy(opened, second));
  PendingFile third(folder / "third");
  const CopySource grown = begin_copy(Descriptor::open_regular_file(source), third);
  // Appending changes the very file the descriptor holds, so this time the copy must fail.
  Descriptor::open(source, O_WRONLY | O_APPEND).write_all(" and more");
  EXPECT_THROW(finish_copy(grown, third), SystemFailure);
}

TEST(Files, NeitherAFifoNorALinkLoopHoldsAnythingUp) {
  const TemporaryFolder folder;
  make_file(folder / "a/file");
  // Opening a fifo for reading normally blocks until someone writes to it, so read_file has to
  // refuse it without waiting.
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  // Followed, this link would lead back to the top again and again, as a/loop/a/loop.
  fs::create_symlink(folder.path(), folder / "a/loop");

  EXPECT_THROW(read_file(folder / "fifo"), SystemFailure);
  EXPECT_THAT(files_below(folder.path()), ElementsAre("a/file"));
}

TEST(Paths, ContainmentGoesByWholeNamesAndCase) {
  EXPECT_TRUE(is_path_inside("/a/b/c", "/a/b/"));
  EXPECT_TRUE(is_path_inside("/a", "/a"));
  EXPECT_TRUE(is_path_inside("/a", "/"));
  // In turn: a prefix that ends inside a name, another case, a folder below the path, and the
  // empty path, which contains nothing.
  for (const char* folder : {"/a/b", "/a/B2", "/a/b2/c", ""}) EXPECT_FALSE(is_path_inside("/a/b2", folder)) << folder;
}

TEST(Paths, NormalisingResolvesTheLinksOfThePartThatExistsAndKeepsTheRest) {
  const TemporaryFolder folder;
  // The temporary folder may itself lie behind a link, which would make the expected paths differ
  // from the resolved ones.
  const Path real = fs::canonical(folder.path());
  create_folders(real / "photos/2024");
  fs::create_symlink(real / "photos", real / "link");
  fs::create_symlink("photos/2024", real / "relative");
  fs::create_symlink("nowhere", real / "dangling");
  // A link to itself can never be resolved, so its path is expected back as it was given.
  fs::create_symlink(real / "loop", real / "loop");
  const fs::path current = fs::current_path();
  // Needed for the relative case "link/2024". The current folder belongs to the whole process, so
  // it is put back at the end, before the temporary folder goes.
  fs::current_path(real);
  // Names that do not exist are cancelled by the ".." after them, and resolving then goes on:
  // missing/deeper/../../link becomes link and so photos.
  const std::vector<std::pair<Path, Path>> cases = {
      {real / "photos/2024", real / "photos/2024"},
      {real / "link/2024/a.jpg", real / "photos/2024/a.jpg"},
      {real / "relative", real / "photos/2024"},
      {real / "link/../photos/./2024", real / "photos/2024"},
      {real / "missing/../link/2024", real / "photos/2024"},
      {real / "missing/deeper/../../link", real / "photos"},
      {real / "link/missing/x.jpg", real / "photos/missing/x.jpg"},
      {real / "dangling/x", real / "dangling/x"},
      {real / "loop/x", real / "loop/x"},
      {"link/2024", real / "photos/2024"},
      {"/", "/"},
  };
  for (const auto& [path, normal] : cases) EXPECT_EQ(normalize_path(path), normal) << path;
  fs::current_path(current);
}

}  // namespace
}  // namespace grove
