/*
 * Saves edited copies of photos through the app's commands and checks the files, their metadata
 * and the rows in the catalog. The fixture links a folder with one photo; a test builds a request,
 * sends it and compares what lies on disk before and after. Besides plain saving, the tests cover
 * names that are taken, targets that must be refused, pictures too large to decode, a full disk,
 * and saves cut off between the file and its row.
 */
#include <sys/resource.h>

#include <csignal>

#include "base/scope_exit.h"
#include "base/text.h"
#include "db/assets.h"
#include "media/decode.h"
#include "media/metadata.h"
#include "organise/edited_copy.h"
#include "platform/process.h"
#include "support/app/test_app.h"
#include "support/peak_memory.h"
#include "support/test_media.h"

namespace grove {
namespace {

class EditorCommands : public testing::Test, public TestApp {
 protected:
  // Width and height are shares of the picture, so 1 and 1 take it whole. Tests start from this
  // request and change the field they are about.
  SaveCropRequest whole(std::string_view rel_path) {
    return {.asset_id = asset_at(root, rel_path), .width = 1, .height = 1, .mode = "alongside"};
  }
  SaveCropRequest save_as(const Path& target) {
    return {.asset_id = asset_at(root, "day/a.jpg"), .width = 1, .height = 1, .mode = "save_as", .output_path = target};
  }
  SaveCropResult save(const SaveCropRequest& request) {
    return from_json<SaveCropResult>(call("save_image_crop", json_object("req", request)));
  }
  std::string refused(const SaveCropRequest& request) {
    return refusal("save_image_crop", json_object("req", request));
  }

  // These members are initialised in the order written: the photo has to exist before
  // `link_folder` runs, since `asset_at` finds it later without another scan.
  const Path photos = resolve_path(folder.path()) / "photos";
  const Path original = make_photo(
      photos / "day/a.jpg", {.taken_at = "2019:05:03 10:11:12", .position = {{48.1, 11.5}}, .camera_model = "Pinhole"});
  const std::string original_bytes = read_file(original);
  const RootId root = link_folder(photos);
};

TEST_F(EditorCommands, ACopyAlongsideInheritsTheOriginalsFacts) {
  SaveCropRequest request = whole("day/a.jpg");
  request.width = 0.5;
  const SaveCropResult saved = save(request);
  // The scan comes after the save on purpose: the facts the copy took over from the original have
  // to outlast it.
  rescan();

  const AssetDetail copy = fetch_asset_detail(catalog(), saved.asset_id.value()).value();
  const AssetDetail source = fetch_asset_detail(catalog(), request.asset_id).value();
  EXPECT_EQ(copy.item.rel_path, "day/a_crop_1.jpg");
  EXPECT_TRUE(copy.item.is_crop && copy.item.thumb_path);
  // Half of the 64 pixels of the original's width.
  EXPECT_EQ(copy.item.width, 32);
  EXPECT_EQ(std::tie(copy.item.taken_at_epoch, copy.date_source, copy.camera_model, copy.lat),
            std::tie(source.item.taken_at_epoch, source.date_source, source.camera_model, source.lat));
  EXPECT_EQ(read_file(original), original_bytes);
}

TEST_F(EditorCommands, ACopyCarriesTheOriginalsExifButNotItsOrientationSizeOrThumbnail) {
  const Path thumbnail = make_photo(folder / "thumbnail.jpg", {.color = kBlue});
  const Path camera_file = make_photo(photos / "dsc.jpg");
  // The size tags are wrong for this small picture and the orientation asks for a quarter turn, so
  // a copy that took these tags over unchanged would give itself away.
  const ProcessOutput written = run_process(
      {"exiftool",
       {"-q", "-overwrite_original", "-DateTimeOriginal=1999:12:31 23:59:58", "-Make=NIKON", "-Model=COOLPIX P6000",
        "-GPSLatitude=41.5", "-GPSLatitudeRef=N", "-GPSLongitude=12.25", "-GPSLongitudeRef=W", "-Orientation#=6",
        "-ExifImageWidth#=4000", "-ExifImageHeight#=3000", "-ThumbnailImage<=" + thumbnail.string(), camera_file}},
      kNoTimeLimit);
  ASSERT_EQ(written.exit_code, 0) << written.standard_error;
  const std::vector<std::string> tags{"DateTimeOriginal", "Make",        "Model",          "GPSLatitude",
                                      "GPSLongitude",     "Orientation", "ExifImageWidth", "ExifImageHeight",
                                      "ThumbnailLength"};
  // Makes sure the source carries every tag. Without this, a missing thumbnail in the copy would
  // prove nothing. West turns the longitude negative.
  ASSERT_EQ(exif_tool(camera_file, tags),
            fmt::format("1999:12:31 23:59:58 | NIKON | COOLPIX P6000 | 41.5 | -12.25 | 6 | 4000 | 3000 | {}",
                        read_file(thumbnail).size()));
  rescan();

  SaveCropRequest request = whole("dsc.jpg");
  request.width = 0.5;
  for (const auto& [mode, format, target] : {std::tuple("alongside", "jpg", ""),
                                             {"alongside", "png", ""},
                                             {"save_as", "jpg", "copies/b.jpg"},
                                             {"save_as", "png", "copies/b.png"}}) {
    SCOPED_TRACE(target);
    request.mode = mode;
    request.format = format;
    request.output_path = photos / target;
    const SaveCropResult copy = save(request);
    // The stored picture is 64 × 48. Orientation 6 shows it as 48 × 64, and half that width leaves
    // 24 × 64. The turn is now in the pixels, so the copy's orientation has to be 1, or viewers
    // would turn it again.
    EXPECT_EQ(exif_tool(copy.output_path, tags),
              "1999:12:31 23:59:58 | NIKON | COOLPIX P6000 | 41.5 | -12.25 | 1 | 24 | 64 | -");
  }

  // As the next scan reads them from the files.
  rescan();
  for (const char* copy : {"copies/b.jpg", "copies/b.png"}) {
    const AssetDetail detail = fetch_asset_detail(catalog(), asset_at(root, copy)).value();
    // 946684798 is 1999-12-31 23:59:58 read as UTC, two seconds before the year 2000.
    EXPECT_EQ(std::tie(detail.item.taken_at_epoch, detail.date_source), std::tuple(Epoch{946'684'798}, "exif")) << copy;
    EXPECT_EQ(std::tie(detail.camera_make, detail.camera_model), std::tuple("NIKON", "COOLPIX P6000")) << copy;
    EXPECT_EQ(std::tie(detail.lat, detail.lon), std::tuple(41.5, -12.25)) << copy;
    EXPECT_EQ(std::tie(detail.item.width, detail.item.height), std::tuple(24, 64)) << copy;
  }
}

TEST_F(EditorCommands, ACopyOfATiffLeavesItsLayoutBehind) {
  make_photo(photos / "scan.tif", {.taken_at = "1999:12:31 23:59:58", .camera_model = "Flatbed"});
  rescan();
  // A TIFF keeps its pixel layout in the same directory as the camera's name. Copied along, strip
  // offsets and bit depths would describe data that the new file does not have.
  const std::vector<std::string> tags{"Model", "IFD0:ImageWidth", "IFD0:BitsPerSample", "IFD0:StripOffsets"};
  ASSERT_THAT(exif_tool(photos / "scan.tif", tags), StartsWith("Flatbed | 64 | 8 8 8 | "));

  EXPECT_EQ(exif_tool(save(whole("scan.tif")).output_path, tags), "Flatbed | - | - | -");
}

TEST_F(EditorCommands, ACopysNameReplacesNothing) {
  // A link to nowhere takes the name, though a check that follows links would call it free. With 1
  // and 3 taken, the three saves get 2, 4 and 5.
  std::filesystem::create_symlink(photos / "nowhere", photos / "day/a_crop_1.jpg");
  make_photo(photos / "day/a_crop_3.jpg");
  SaveCropRequest request = whole("day/a.jpg");
  // So slight a contrast leaves the copy a mere crop, named `_crop_`; the sepia below makes it an
  // `_edit_` with a count of its own.
  request.adjustments = {.contrast = 0.005};

  std::vector<std::future<Answer>> saves;
  saves.reserve(3);
  // All three are sent before the first is waited for, so they compete for the same free names.
  for (int i = 0; i < 3; ++i) saves.push_back(send("save_image_crop", to_json(json_object("req", request))));
  for (auto& answer : saves) answer.wait();
  request.adjustments = {.sepia = 50};
  request.format = "png";
  save(request);

  EXPECT_THAT(files_below(photos / "day"),
              ElementsAre("a.jpg", "a_crop_2.jpg", "a_crop_3.jpg", "a_crop_4.jpg", "a_crop_5.jpg", "a_edit_1.png"));
}

TEST_F(EditorCommands, AChosenPathMayBeAnythingButTheOriginalOrAGuardedPlace) {
  std::filesystem::create_hard_link(original, folder / "hard.jpg");
  std::filesystem::create_symlink(original, folder / "soft.jpg");
  // One file under four names. The hard link shares no path with the original, so comparing paths,
  // even resolved ones, would let it through.
  for (const Path& alias : {original, folder / "hard.jpg", folder / "soft.jpg", photos / "absent/../day/a.jpg"})
    EXPECT_THAT(refused(save_as(alias)), StartsWith("Das Originalfoto darf nicht überschrieben werden.")) << alias;
  EXPECT_EQ(refused(save_as(" ")), "Kein Zielpfad angegeben.");
  EXPECT_THAT(refused(save_as(data_folder() / "a.jpg")), HasSubstr("Anwendungsdaten-Ordner"));

  // `day` now lies in two roots. The asset is still addressed through the outer, writable one, and
  // the inner root's protection has to hold all the same.
  link_folder(photos / "day", {.read_only = true});
  EXPECT_THAT(refused(whole("day/a.jpg")), StartsWith("Dieser Ordner ist schreibgeschützt."));
  EXPECT_THAT(refused(save_as(photos / "day/b.jpg")), HasSubstr("schreibgeschützten Archiv"));

  // The missing folders are made on the way, and the ending `.PNG` decides the format, as the
  // file's first bytes show. The target lies in no linked folder, so there is no asset id.
  const SaveCropResult saved = save(save_as(folder / "new/folder/b.PNG"));
  EXPECT_EQ(saved.asset_id, std::nullopt);
  EXPECT_THAT(read_file(saved.output_path), StartsWith("\x89PNG"));
  EXPECT_EQ(read_file(original), original_bytes);
}

TEST_F(EditorCommands, BadInputGetsItsMessageAndLeavesNoFile) {
  make_video(photos / "clip.mp4");
  make_photo(photos / "wide.png", {.width = kMaxImageEdge + 1, .height = 1});
  rescan();
  const auto before = files_below(photos);

  // In turn: a width far below one pixel (64 × 0.0005 = 0.032), a negative width, a start right of
  // the picture, and a range from -3 to -2 that ends left of it.
  for (const auto& [x, width] : {std::pair(0.0, 0.0005), {0.5, -0.2}, {1.5, 0.2}, {-3.0, 1.0}}) {
    SaveCropRequest request = whole("day/a.jpg");
    request.x = x;
    request.width = width;
    EXPECT_EQ(refused(request), "Ungültiger Bildausschnitt.") << x;
  }
  EXPECT_EQ(refused({.asset_id = AssetId{99}, .width = 1, .height = 1}), "Datei nicht im Katalog gefunden.");
  EXPECT_EQ(refused(whole("clip.mp4")), "Bildausschnitte werden nur für Fotos unterstützt.");
  EXPECT_THAT(refused(whole("wide.png")), StartsWith("Bild überschreitet Sicherheits-/Speicherlimit: "));
  EXPECT_EQ(files_below(photos), before);
}

TEST_F(EditorCommands, APhotoThatClaimsTooLargeAPictureIsRefusedBeforeItsMemoryIsSpentAlsoThreeTimesAtOnce) {
  // The header claims 529 million pixels, so decoding would take over a gigabyte at three bytes
  // each. The refusal has to come from the header alone.
  make_file(photos / "claims.jpg", grey_jpeg_claiming({23'000, 23'000}));
  rescan();
  // Made after the scan, so that the scan's own memory is not counted.
  const PeakMemory memory;
  std::vector<std::future<Answer>> answers;
  for (int i = 0; i < 3; ++i)
    answers.push_back(send("save_image_crop", to_json(json_object("req", whole("claims.jpg")))));
  for (std::future<Answer>& answer : answers)
    EXPECT_EQ(answer.get().text, "Bild überschreitet Sicherheits-/Speicherlimit: 23000 × 23000 px");
  EXPECT_LT(memory.gained(), kEditorDecodeLimit / 8);
  EXPECT_THAT(files_below(photos), Each(Not(HasSubstr("claims_"))));
}

TEST_F(EditorCommands, ACopyCutOffFromItsRowBecomesACropOnlyIfItIsTheSavedFileAndItsDriveIsThere) {
  const Path usb = folder / "usb";
  mounts.mount({.mount_path = usb, .uuid = "usb"});
  const RootId usb_root = link_folder(make_photo(usb / "b.jpg").parent_path());
  // What the save had put on record before its copy took its name: the file at `saved`.
  const auto cut_off = [&](RootId in, const Path& saved, const std::string& name) {
    // The record names the copy by device and inode. After a restart a file under the recorded
    // name becomes a crop only if it is this very file.
    const FileIdentity identity = file_status(saved).identity;
    const JsonValue row = json_object("root_id", in, "rel_path", name, "device", identity.device, "inode",
                                      identity.inode, "metadata", MediaMetadata{.width = 8, .taken_at = 7});
    catalog().lock()->execute("INSERT INTO app_meta (key, value) VALUES (?1, ?2)",
                              {fmt::format("cropping:{}:{}", in.value, name), to_json(row)});
  };
  // Another program's file took the name; the copy never took its own; the drive is away.
  cut_off(root, original, "day/a_crop_1.jpg");
  // A new file with an inode of its own, while the record names the original's. For the next
  // record no file exists under the name at all.
  make_photo(photos / "day/a_crop_1.jpg");
  cut_off(root, original, "day/a_crop_2.jpg");
  cut_off(usb_root, make_photo(usb / "b_crop_1.jpg"), "b_crop_1.jpg");
  mounts.unmount(usb);
  const auto crops = [&] {
    return catalog().lock()->query_values<std::string>(
        "SELECT rel_path || ' ' || taken_at_epoch FROM assets WHERE is_crop = 1");
  };
  const auto on_record = [&] {
    return catalog().lock()->query_values<std::string>("SELECT key FROM app_meta WHERE key GLOB 'cropping:*'");
  };

  // Starting settles the two records whose drive is there and drops both. The third stays, because
  // nothing can be said about its file while the drive is away.
  restart();
  EXPECT_THAT(crops(), IsEmpty());
  EXPECT_THAT(on_record(), ElementsAre(fmt::format("cropping:{}:b_crop_1.jpg", usb_root.value)));

  mounts.mount({.mount_path = usb, .uuid = "usb"});
  restart();
  rescan();
  // The 7 is the time from the record, so the row was made from the recorded metadata and the scan
  // left it standing.
  EXPECT_THAT(crops(), ElementsAre("b_crop_1.jpg 7"));
  EXPECT_THAT(on_record(), IsEmpty());
  // The other program's file is catalogued too, as an ordinary photo.
  EXPECT_FALSE(fetch_asset_detail(catalog(), asset_at(root, "day/a_crop_1.jpg")).value().item.is_crop);
}

TEST_F(EditorCommands, ACopyGoesOnlyBesideTheOriginalsOwnFile) {
  // Another program puts a link in place of the photo's folder.
  const Path elsewhere = make_photo(folder / "elsewhere/a.jpg").parent_path();
  // The photo's path still leads to an `a.jpg`, but through a link into a folder that was never
  // linked, where a copy must not be written.
  std::filesystem::rename(photos / "day", photos / "away");
  std::filesystem::create_directory_symlink(elsewhere, photos / "day");
  EXPECT_EQ(refused(whole("day/a.jpg")),
            "Aktion blockiert: Die Datei ist eine Verknüpfung oder liegt nicht mehr in ihrem verknüpften Ordner.");
  EXPECT_THAT(files_below(elsewhere), ElementsAre("a.jpg"));

  // Another disk takes the place of the photo's own.
  mounts.mount({.mount_path = folder / "usb", .uuid = "usb"});
  make_photo(folder / "usb/b.jpg");
  const RootId usb = link_folder(folder / "usb");
  mounts.unmount(folder / "usb");
  // Same mount path, same file at the same place, but another UUID: the volume counts as offline
  // although the path can be read.
  mounts.mount({.mount_path = folder / "usb", .uuid = "another disk"});
  EXPECT_EQ(refused({.asset_id = asset_at(usb, "b.jpg"), .width = 1, .height = 1, .mode = "alongside"}),
            "Das Laufwerk dieser Datei ist aktuell offline.");
  EXPECT_THAT(files_below(folder / "usb"), ElementsAre("b.jpg"));
}

TEST_F(EditorCommands, AFullDiskKeepsTheFileThatWasToBeReplaced) {
  const Path target = make_file(folder / "out/b.jpg", "old");
  const SaveCropRequest request = save_as(target);
  std::string message;
  {
    rlimit former{};
    ::getrlimit(RLIMIT_FSIZE, &former);
    // The limit holds for the whole process, so it has to be lifted again before the checks below
    // and the tests that follow.
    const ScopeExit restore([&] { ::setrlimit(RLIMIT_FSIZE, &former); });
    // A hundred bytes are too few for any JPEG of this photo. The hard limit stays as it was,
    // since an ordinary process could not raise it again.
    const rlimit tiny{.rlim_cur = 100, .rlim_max = former.rlim_max};
    // Writing past the limit raises this signal, which ends the process by default. Ignored, it
    // lets the write fail with an error, much as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    message = refused(request);
  }
  EXPECT_THAT(message, StartsWith("JPEG-Speichern fehlgeschlagen: "));
  // No unfinished file is left beside the target, and the target keeps its old content: the new
  // picture has to be complete before it takes the name.
  EXPECT_THAT(files_below(folder / "out"), ElementsAre("b.jpg"));
  EXPECT_EQ(read_file(target), "old");
}

TEST_F(EditorCommands, AHeicPhotoIsViewedAndEdited) {
  make_photo(photos / "b.heic");
  rescan();
  SaveCropRequest request = whole("b.heic");
  request.adjustments = {.rotation_deg = 180};

  const auto preview = from_json<Path>(call("ensure_hd_preview", json_object("assetId", request.asset_id)));
  EXPECT_TRUE(has_color(decode_image(preview).image, 8, 8, kRed));
  // Red lies at the top left in the preview. After half a turn the same spot shows what was in the
  // opposite corner, which is white.
  EXPECT_TRUE(has_color(decode_image(save(request).output_path).image, 8, 8, kWhite));
}

}  // namespace
}  // namespace grove
