#include "commands/app_state.h"
#include "organise/edited_copy.h"
#include "platform/pending_file.h"
#include "support/app/test_app.h"
#include "support/swapping_process.h"
#include "support/test_media.h"

// Copies, exports, shows and converted videos go into folders that the user chose, which may lie where another
// program can put a link in their place between the check and the writes.

namespace grove {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

/// Each entry below `folder`, with the time and a digest of the bytes of each file.
Names entries(const Path& folder) {
  Names found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const Path name = entry.path().lexically_relative(folder);
    if (!entry.is_regular_file()) {
      found.push_back(name.native() + "/");
      continue;
    }
    const FileTime modified = file_status(entry.path()).modified;
    found.push_back(fmt::format("{} {}.{} {:x}", name.native(), modified.seconds, modified.nanoseconds,
                                std::hash<std::string>()(read_file(entry.path()))));
  }
  std::ranges::sort(found);
  return found;
}

struct ChosenOutputs : testing::Test, TestApp {
  ChosenOutputs() {
    make_photo(photos / "a.jpg", {.width = 1600, .height = 1200, .color = kRed});
    make_photo(photos / "b.jpg", {.color = kBlue});
    make_video(photos / "clip.mp4");
    root = link_folder(photos);
    a = asset_at(root, "a.jpg");
    b = asset_at(root, "b.jpg");
    clip = asset_at(root, "clip.mp4");
    create_folders(out);
    // The owner's files, some named as the outputs are and some as our own abandoned temporary files.
    for (const char* name : {"show.mp4", "a.jpg", "clip_repaired.mp4", "copy.jpg.tmp.999999999.1",
                             ".show.mp4.999999999.1.part", "keep/a.jpg"})
      make_file(elsewhere / name, name);
    fs::create_directory_symlink(elsewhere, shared / "link");
  }

  SaveCropResult save_as(const Path& target) {
    const SaveCropRequest request{
        .asset_id = a, .width = 0.5, .height = 1, .mode = "save_as", .output_path = target.native()};
    return from_json<SaveCropResult>(call("save_image_crop", json_object("req", request)));
  }
  ExportProgress exported(bool as_zip, const Path& into, bool swapped = false) {
    call("start_export",
         json_object(
             "req",
             ExportRequest{.asset_ids = {a, b}, .format = "original", .output_dir = into.native(), .as_zip = as_zip}));
    if (swapped) swapper.emplace(out, shared / "link");
    wait_until([&] { return !state().file_export.progress.copy().is_exporting; });
    stop_swapping();
    return state().file_export.progress.copy();
  }
  SlideshowExportProgress show(const Path& into, bool swapped = false) {
    call("start_slideshow_export",
         json_object("req", SlideshowExportRequest{.asset_ids = {b},
                                                   .output_path = (into / "show.mp4").native(),
                                                   .width = 320,
                                                   .height = 240,
                                                   .video_mode = "skip"}));
    if (swapped) swapper.emplace(out, shared / "link");
    wait_until([&] { return !state().slideshow_export.progress.copy().is_exporting; });
    stop_swapping();
    return state().slideshow_export.progress.copy();
  }
  ConvertProgress converted(const Path& into, bool swapped = false) {
    call(
        "start_archive_convert",
        json_object("req", ConvertRequest{.asset_ids = {clip}, .preset = "remux_repair", .output_dir = into.native()}));
    if (swapped) swapper.emplace(out, shared / "link");
    wait_until([&] {
      const auto jobs = state().convert_jobs.jobs();
      return !jobs.empty() && jobs.front().status != ConvertStatus::queued &&
             jobs.front().status != ConvertStatus::running;
    });
    stop_swapping();
    return state().convert_jobs.jobs().front();
  }

  void stop_swapping() {
    if (swapper) swaps += swapper->stop();
    swapper.reset();
  }

  const Path photos = folder / "photos";
  const Path shared = folder / "shared";
  const Path out = shared / "out";
  const Path elsewhere = folder / "elsewhere";
  RootId root;
  AssetId a, b, clip;
  /// Another program that swaps `out` for the link from a job's answer, after its check, to the job's end.
  std::optional<SwappingProcess> swapper;
  std::uint64_t swaps = 0;
};

/// The name of an entry that `entries` lists.
std::string name_of(const std::string& entry) {
  return entry.substr(0, entry.find(' '));
}

TEST_F(ChosenOutputs, NothingIsWrittenOrRemovedOutsideTheChosenFolderWhileItIsSwappedForALink) {
  constexpr int kEach = 12;
  const Names outside = entries(elsewhere);
  // Saving checks and writes within the one call, so it is swapped throughout: where the chosen path led through the
  // link at the check, the copy rightly goes there, and says so. Otherwise nothing there changes.
  const Path copies = shared / "copies";
  const Path aside = folder / "aside";
  create_folders(copies);
  make_file(aside / "copy.jpg", "the owner's");
  fs::create_directory_symlink(aside, shared / "copies_link");
  int into_aside = 0;
  for (int i = 0; i < kEach; ++i) {
    {
      make_file(aside / "copy.jpg.tmp.999999999.1", "the owner's");
      const Names before = entries(aside);
      SwappingProcess racing(copies, shared / "copies_link");
      const auto copy = ignoring_failure([&] { return save_as(copies / "copy.jpg"); });
      swaps += racing.stop();
      if (copy && copy->output_path.parent_path() == aside)
        ++into_aside;
      else
        EXPECT_EQ(entries(aside), before);
    }
    exported(false, out, true);
    exported(true, out, true);
    if (i % 4 == 0) {
      show(out, true);
      converted(out, true);
    }
  }
  std::cout << swaps << " swaps; " << into_aside << " copies saved through the link as it was checked\n";
  ASSERT_TRUE(is_folder(out) && !fs::is_symlink(out));

  EXPECT_EQ(entries(elsewhere), outside);
  Names made;
  for (const Path& place : {out, copies}) {
    for (const std::string& entry : entries(place)) made.push_back(name_of(entry));
  }
  for (const std::string& name : made) EXPECT_FALSE(is_unfinished_output(name) || name.ends_with(".part")) << name;
  EXPECT_THAT(made, testing::IsSupersetOf({"a.jpg", "b.jpg", "show.mp4", "clip_repaired.mp4"}));
  EXPECT_THAT(made, Contains(StartsWith("Tolvek_frameGrove_Export_")));
}

TEST_F(ChosenOutputs, AChosenFolderThatIsALinkIsWhereItLeads) {
  const Path chosen = shared / "link";
  EXPECT_EQ(save_as(chosen / "new/copy.jpg").output_path, elsewhere / "new/copy.jpg");
  EXPECT_EQ(exported(false, chosen).output_dir, elsewhere);
  EXPECT_EQ(show(chosen).status, SlideshowStatus::done);
  EXPECT_EQ(converted(chosen).status, ConvertStatus::done);
  EXPECT_THAT(entries(elsewhere), testing::IsSupersetOf({StartsWith("new/copy.jpg "), StartsWith("a_2.jpg "),
                                                         StartsWith("b.jpg "), StartsWith("clip_2_repaired.mp4 ")}));
}

// A copy or a show under the name of our unfinished files would go with the next clean-up of its folder.
TEST_F(ChosenOutputs, ANamedOutputMayNotHaveTheNameOfTheProgramsOwnFiles) {
  constexpr const char* kOwn = "Dieser Dateiname ist den unfertigen Dateien des Programms vorbehalten.";
  const int ended = run_in_a_process_that_dies();
  for (const std::string& name : {fmt::format("copy.jpg.tmp.{}.1", ended), fmt::format(".copy.jpg.{}.2.part", ended)}) {
    const SaveCropRequest copy{
        .asset_id = a, .width = 0.5, .height = 1, .mode = "save_as", .output_path = (out / name).native()};
    EXPECT_EQ(refusal("save_image_crop", json_object("req", copy)), kOwn);
    const SlideshowExportRequest show{.asset_ids = {b}, .output_path = (out / name).native(), .video_mode = "skip"};
    EXPECT_EQ(refusal("start_slideshow_export", json_object("req", show)), kOwn);
  }
  save_as(out / "copy.jpg");
  EXPECT_THAT(entries(out), ElementsAre(StartsWith("copy.jpg ")));
}

// Another program may give a photo the name of our unfinished files; an output into its folder must not clean it up.
TEST_F(ChosenOutputs, AnOutputIntoAFolderOfARootSparesAPhotoRenamedLikeOurFiles) {
  make_photo(photos / "trip/c.jpg");
  rescan();
  const Path renamed = photos / "trip" / fmt::format("c.jpg.tmp.{}.1", run_in_a_process_that_dies());
  fs::rename(photos / "trip/c.jpg", renamed);
  EXPECT_EQ(exported(false, photos / "trip").status, ExportStatus::done);
  EXPECT_EQ(exported(true, photos / "trip").status, ExportStatus::done);
  EXPECT_EQ(show(photos / "trip").status, SlideshowStatus::done);
  EXPECT_TRUE(path_exists(renamed));
}

}  // namespace
}  // namespace grove
