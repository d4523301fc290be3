/*
 * Checks where the picture for the AI models comes from, how a worker hands such pictures on from
 * a queue, and which moments of a video are looked at. The files are made on the spot, with
 * colours and sizes that tell which source was used.
 */
#include "ai/source_image.h"

#include <cmath>

#include "ai/key_frames.h"
#include "db/cache_paths.h"
#include "support/test_media.h"

namespace grove {
namespace {

constexpr AssetId kId{7};

TEST(AiSourceImage, PrefersThePreviewThenTheOriginalThenTheThumbnail) {
  const TemporaryFolder folder;
  const Path photo = folder / "photo.jpg";
  const auto load = [&] { return load_ai_source_image(folder.path(), kId, photo, "image"); };
  EXPECT_FALSE(load());

  make_photo(cache_file_path(folder.path(), kThumbsFolder, kId), {.color = kRed});
  EXPECT_TRUE(has_color(load().value(), 0, 0, kRed));

  // Orientation 6 turns the photo to 100 x 2000, which is scaled by 0.8 to 80 x 1600. The damaged
  // preview is passed over for it.
  make_photo(photo, {.width = 2000, .height = 100, .color = kGreen, .orientation = 6});
  const Path preview = make_file(cache_file_path(folder.path(), kPreviewsFolder, kId), "damaged");
  EXPECT_EQ(load().value().size(), (PixelSize{80, 1600}));

  make_photo(preview, {.color = kBlue});
  EXPECT_TRUE(has_color(load().value(), 0, 0, kBlue));
}

TEST(AiSourceImage, RendersAFrameOfAVideo) {
  const TemporaryFolder folder;
  const Path video = make_video(folder / "clip.mp4", {.width = 1600, .height = 40});

  EXPECT_EQ(load_ai_source_image(folder.path(), kId, video, "video").value().width, 1280U);
}

TEST(AiImageWorker, DeliversEachAssetOnceUntilNobodyListens) {
  const TemporaryFolder folder;
  const Path photo = make_photo(folder / "photo.jpg");
  AiImageQueue queue({{AssetId(1), folder / "gone.jpg", "image"}, {AssetId(2), photo, "image"}, {AssetId(3), photo}});
  JobControl control;
  std::vector<std::pair<std::int64_t, bool>> delivered;
  const auto work = [&] {
    ai_image_worker(queue, folder.path(), control, [&](AssetId id, const std::optional<Image>& image) {
      delivered.emplace_back(id.value, image.has_value());
      // Goes on after the missing file and stops after the first image, so asset 3 is still queued
      // when the second run is cancelled.
      return !image;
    });
  };

  work();
  control.cancelled = true;
  work();

  EXPECT_THAT(delivered, ElementsAre(std::pair(1, false), std::pair(2, true)));
}

TEST(KeyFrames, LieInTheMiddlesOfEqualStretches) {
  // An unknown duration is taken as 10 seconds: four stretches of 2.5, with the first middle at
  // 1.25.
  EXPECT_THAT(key_frame_times(std::nullopt), ElementsAre(1.25, 3.75, 6.25, 8.75));
  EXPECT_THAT(key_frame_times(8), ElementsAre(2, 6));
  EXPECT_THAT(key_frame_times(60), ElementsAre(7.5, 22.5, 37.5, 52.5));
  EXPECT_THAT(key_frame_times(80), ElementsAre(5, 15, 25, 35, 45, 55, 65, 75));
  for (const double duration : {0.4, double(NAN)}) EXPECT_THAT(key_frame_times(duration), ElementsAre(0.25, 0.7));
}

}  // namespace
}  // namespace grove
