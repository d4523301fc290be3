/*
 * Checks face analysis from start to finish: the background pass, the scan of a single photo, the
 * grouping of faces into persons, and what edits and failures leave behind. Photos are painted in
 * plain colours and test models replace the real ones, so a colour acts as a face and equal
 * colours as the same person. Each photo gets a file and a catalog row directly, and a pass or
 * scan then turns it into face rows and crop files. Face ids in the arguments follow the order of
 * the scans.
 */
#include "commands/app_state.h"
#include "db/cache_paths.h"
#include "db/persons.h"
#include "media/decode.h"
#include "media/encode.h"
#include "support/app/test_app.h"
#include "support/test_catalog.h"
#include "support/test_media.h"
#include "support/test_models.h"

namespace grove {
namespace {

// Black counts as no face: a half painted with it adds nothing to the face totals.
constexpr Rgb kNobody{0, 0, 0};

// `TestApp` is a base, so it is complete before the members below use its data folder and catalog.
struct PeopleCommands : testing::Test, TestApp {
  const Path models = data_folder() / "models";
  const Path photos = folder / "photos";
  const RootId root = seed_root(*catalog().lock(), photos);

  PeopleCommands() { install_test_face_models(models); }

  // Paints x 0 to 63 in `left` and x 64 to 127 in `right`, so one photo holds up to two faces. PNG
  // keeps the colours exact, which the colour checks on the crops build on.
  AssetId add_photo(const std::string& name, Rgb left, Rgb right = kNobody) {
    Image photo = Image::blank({128, 64});
    for (std::size_t y = 0; y < photo.height; ++y) {
      for (std::size_t x = 0; x < photo.width; ++x) std::ranges::copy(x < 64 ? left : right, photo.at(x, y));
    }
    make_file(photos / name, encode_png(photo));
    return seed_asset(*catalog().lock(), root, name);
  }

  // Runs one pass to its end and returns the final progress. The wait works because the job counts
  // as running by the time the start command has answered; otherwise it could end before the pass
  // began.
  AiJobProgress analyse() {
    call("start_ai_indexing", R"({"task": "faces"})");
    wait_until([&] { return !state().ai.job_progress.lock()->is_running; });
    return state().ai.job_progress.copy();
  }

  JsonValue scan(AssetId id, bool force = false) {
    return call("scan_asset_faces", json_object("assetId", id, "forceRescan", force));
  }

  /// "name photos" of each.
  std::vector<std::string> persons() {
    std::vector<std::string> lines;
    for (const Person& person : from_json<std::vector<Person>>(call("list_persons")))
      lines.push_back(fmt::format("{} {}", person.name.value_or("?"), person.asset_count));
    return lines;
  }

  // Paths of the crop files on disk, so a test sees whether crops went away together with their
  // faces.
  std::vector<std::string> crops() const { return files_below(data_folder() / "cache" / kFacesFolder); }
};

TEST_F(PeopleCommands, ThePassGroupsFacesAndLeavesUnreadablePhotosPending) {
  const AssetId both = add_photo("both.png", kRed, kGreen);
  add_photo("red.png", kRed);
  add_photo("empty.png", kNobody);
  make_photo(photos / "dot.png", {.width = 1, .height = 1, .color = kWhite});
  make_file(photos / "broken.jpg", "no picture");
  for (const char* name : {"dot.png", "broken.jpg"}) seed_asset(*catalog().lock(), root, name);
  seed_asset(*catalog().lock(), root, "clip.mp4", {.media_type = "video"});

  // Six assets are seeded, but the video is not counted, which leaves 5 files. The 3 faces are two
  // from both.png and one from red.png; the two red ones form the first person.
  EXPECT_EQ(analyse().message, "KI-Analyse abgeschlossen (5 Dateien, 3 Gesichter, 0 Video-Szenen).");
  EXPECT_THAT(persons(), ElementsAre("? 2", "? 1"));
  const JsonValue faces = call("get_faces_for_asset", json_object("assetId", both));
  EXPECT_TRUE(has_color(decode_image(from_json<Path>(faces[1]["crop_path"])).image, 80, 80, kGreen));
  // One photo is left for the second pass: broken.jpg, which cannot be decoded. The one-pixel
  // picture can be, so it counts as done although it shows no face.
  EXPECT_EQ(analyse().total, 1);

  // As after a change of the files.
  call("rename_person", json_object("personId", faces[0]["person_id"], "name", "Anna"));
  // Clearing the flag makes the pass analyse the photos again. Anna must keep her name and both
  // photos, and three crops mean that the old ones were replaced and not added to.
  catalog().lock()->execute("UPDATE ai_indexed SET faces_done = 0");
  analyse();
  EXPECT_THAT(persons(), ElementsAre("Anna 2", "? 1"));
  EXPECT_EQ(crops().size(), 3);
}

TEST_F(PeopleCommands, ThePassEndsWhenCancelledInAPauseWithPhotosWaiting) {
  for (int index = 0; index < 30; ++index) add_photo(fmt::format("{}.png", index), kRed);
  {
    // Holds the job back until it is paused.
    const auto db = catalog().lock();
    call("start_ai_indexing", R"({"task": "faces"})");
    call("set_ai_paused", R"({"paused": true})");
  }
  // A total of 30 shows that the job has listed its photos and now sits in the pause, so the
  // cancel has to wake it.
  wait_until([&] { return state().ai.job_progress.lock()->total == 30; });
  call("cancel_ai_indexing");
  wait_until([&] { return !state().ai.job_progress.lock()->is_running; });
  EXPECT_THAT(persons(), IsEmpty());
  // The cancelled photos stayed pending: the next pass finds a face in each of the 30.
  EXPECT_EQ(analyse().faces_found, 30);
}

TEST_F(PeopleCommands, AMissingOrForeignModelIsAFailure) {
  const AssetId photo = add_photo("red.png", kRed);
  // This model loads but does not fit the face picture. The pass reports that in its progress,
  // while the single scan fails as a command.
  make_file(models / "sface_rec.onnx", read_file(test_data("odd-models/smaller_picture.onnx")));
  EXPECT_THAT(analyse().error.value(), StartsWith("SFace Inferenz Fehler: "));
  EXPECT_THAT(failure_of([&] { scan(photo); }), StartsWith("SFace Inferenz Fehler: "));

  remove_file(models / "sface_rec.onnx");
  EXPECT_THAT(failure_of([&] { scan(photo); }), HasSubstr("(OpenCV YuNet + SFace) ist noch nicht installiert."));
  // A failed scan must not mark the photo as done, or a later pass would skip it.
  EXPECT_FALSE(are_faces_indexed(*catalog().lock(), photo));
}

TEST_F(PeopleCommands, AScanWorksOnceUnlessForcedAndChangesNothingWhenItFails) {
  const AssetId video = seed_asset(*catalog().lock(), root, "clip.mp4", {.media_type = "video"});
  // A video answers as indexed with no faces, and an unknown id as not indexed. Neither is a
  // failure.
  EXPECT_EQ(to_json(scan(video)), R"({"faces_indexed":true,"faces":[]})");
  EXPECT_EQ(to_json(scan(AssetId(99))), R"({"faces_indexed":false,"faces":[]})");

  const AssetId photo = add_photo("both.png", kRed, kGreen);
  const std::string first = to_json(scan(photo));
  EXPECT_EQ(to_json(scan(photo)), first);
  // One event after four scans: just the first scan of the photo did any work, and its repeat
  // answered from the catalog.
  EXPECT_EQ(events.count("ai-status-updated"), 1);
  call("dismiss_face", R"({"faceId": 1})");
  EXPECT_THAT(crops(), ElementsAre("2.jpg"));

  // Forcing replaces the remaining face 2 and brings the dismissed one back. The new faces get ids
  // 3 and 4, which the next call and the crop names use.
  scan(photo, true);
  call("assign_face_to_named_person", R"({"faceId": 3, "name": "Anna"})");
  make_file(photos / "both.png", "no picture");
  // The unreadable file must be noticed before the old faces are deleted, so persons and crops
  // stay as they were.
  EXPECT_EQ(failure_of([&] { scan(photo, true); }), "Das Foto konnte nicht gelesen werden.");
  EXPECT_THAT(persons(), ElementsAre("Anna 1", "? 1"));
  EXPECT_THAT(crops(), ElementsAre("3.jpg", "4.jpg"));
}

TEST_F(PeopleCommands, ReclusteringFollowsAnEditByItselfAndRunsOnRequest) {
  scan(add_photo("red.png", kRed));
  for (const char* name : {"a.png", "b.png"}) scan(add_photo(name, kGreen));
  events.clear();

  // Anna now looks green, so the other green face is hers too.
  call("assign_face_to_named_person", R"({"faceId": 2, "name": "Anna"})");
  // An idle flag alone could also mean that the regrouping has not begun, so the wait asks for an
  // event too.
  wait_until([&] { return events.count("ai-status-updated") > 0 && !state().ai.recluster_running; });
  EXPECT_THAT(persons(), ElementsAre("Anna 2", "? 1"));

  // Takes face 3 from its person behind the commands' back. The first request assigns that one
  // face again and the second finds nothing to do, yet the generation rises by two over both
  // calls.
  catalog().lock()->execute("UPDATE face_detections SET person_id = NULL WHERE id = 3");
  const std::uint64_t generation = state().ai.persons_generation;
  EXPECT_EQ(to_json(call("recluster_unnamed_faces")), "1");
  EXPECT_EQ(to_json(call("recluster_unnamed_faces")), "0");
  EXPECT_EQ(state().ai.persons_generation, generation + 2);
}

}  // namespace
}  // namespace grove
