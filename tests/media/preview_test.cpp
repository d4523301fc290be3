/*
 * Runs generate_preview_image on photos, videos and unusable sources, then decodes what it wrote
 * and compares size and colour. The tests share one target path, which generate fills and written
 * reads back. A decoded photo yields its upright size, while a video or a picture left to FFmpeg
 * yields an empty PixelSize. Where the cache folder is listed, it must hold the target and nothing
 * else.
 */
#include "media/preview.h"

#include <sys/stat.h>

#include "media/decode.h"
#include "support/test_media.h"

namespace grove {
namespace {

class Preview : public testing::Test {
 protected:
  PixelSize generate(const Path& source, std::uint32_t max_edge = 32) {
    return generate_preview_image(source, target, *classify_media_file(source), max_edge);
  }

  Image written() { return decode_image(target).image; }

  TemporaryFolder folder;
  // The %d belongs to the folder's name. FFmpeg can read it as a frame number, so a path passed on
  // as it is could lead elsewhere.
  Path target = folder / "cache/%d/7.jpg";
};

TEST_F(Preview, OfAPhotoIsUprightAndNeverEnlarged) {
  EXPECT_EQ(generate(make_photo(folder / "a.jpg", {.width = 601, .height = 403, .orientation = 6})),
            (PixelSize{403, 601}));
  // Orientation 6 swaps the edges, then the longer one shrinks to 32: 403 * 32 / 601 is 21.46, so
  // 21.
  EXPECT_EQ(written().size(), (PixelSize{21, 32}));
  EXPECT_TRUE(has_color(written(), 3, 3, kBlue));

  EXPECT_EQ(generate(make_photo(folder / "a.png"), kThumbnailEdge), (PixelSize{64, 48}));
  EXPECT_EQ(written().size(), (PixelSize{64, 48}));
  EXPECT_THAT(files_below(folder / "cache"), ElementsAre("%d/7.jpg"));
}

TEST_F(Preview, OfAVideoHasSquarePixelsHoweverShortItIs) {
  // The frames are stored at 4:3, so a pixel ratio of 3/2 shows them at 2:1 and one of 3/8 at 1:2.
  EXPECT_EQ(generate(make_video(folder / "short.mp4", {.options = {"-vf", "setsar=3/2"}})), PixelSize{});
  EXPECT_EQ(written().size(), (PixelSize{32, 16}));
  generate(make_video(folder / "upright.mp4", {.options = {"-vf", "setsar=3/8"}}));
  EXPECT_EQ(written().size(), (PixelSize{16, 32}));

  generate(make_video(folder / "long.avi",
                      {.seconds = 1.5, .options = {"-vf", "drawbox=c=blue:t=fill:enable='gt(t,0.5)'"}}));
  EXPECT_TRUE(has_color(written(), 3, 3, kBlue));
  EXPECT_THAT(files_below(folder / "cache"), ElementsAre("%d/7.jpg"));
}

TEST_F(Preview, FfmpegStandsInAndReadsTheFileThatWasNamed) {
  // If %d.jpg were taken as a pattern, this red file would be read in place of the blue one.
  make_photo(folder / "1.jpg", {.color = kRed});
  const std::string pixmap = "P6\n64 48\n255\n" + std::string(test_image({.color = kBlue}).bytes());
  EXPECT_EQ(generate(make_file(folder / "%d.jpg", pixmap)), PixelSize{});
  EXPECT_EQ(written().size(), (PixelSize{32, 24}));
  EXPECT_TRUE(has_color(written(), 3, 3, kBlue));
}

TEST_F(Preview, AFailureKeepsTheOldFileAndLeavesNoOther) {
  make_file(target, "old");
  // Opening a pipe for reading waits for a writer, and none comes here, so the source must be
  // refused without waiting.
  ASSERT_EQ(mkfifo((folder / "pipe.jpg").c_str(), 0600), 0);
  std::string enormous = read_file(make_photo(folder / "enormous.jpg"));
  // In a JPEG frame header, height and width follow the marker, two length bytes and one precision
  // byte, hence the 5. 0x4E20 is 20'000, so a small file claims 20'000 pixels each way.
  enormous.replace(enormous.find("\xFF\xC0") + 5, 4, "\x4E\x20\x4E\x20");

  const std::pair<Path, const char*> cases[] = {
      {make_photo(folder / "wide.png", {.width = 24'001, .height = 1}),
       "Bild überschreitet Sicherheits-/Speicherlimit: "},
      {make_file(folder / "enormous.jpg", enormous), "Bild überschreitet Sicherheits-/Speicherlimit: 20000 × 20000"},
      {folder / "absent.jpg", "Bild öffnen fehlgeschlagen: "},
      {folder / "pipe.jpg", "Bild öffnen fehlgeschlagen: "},
      {make_file(folder / "empty.heic"), "FFmpeg Bild-Fallback fehlgeschlagen: "},
      {make_file(folder / "text.avi", "no video"), "FFmpeg Video-Thumbnail fehlgeschlagen"},
  };
  for (const auto& [source, message] : cases) EXPECT_THAT(failure_of([&] { generate(source); }), StartsWith(message));

  const StandInTool ffmpeg("ffmpeg", "echo half > \"$last\"; echo disk full >&2");
  EXPECT_EQ(failure_of([&] { generate(folder / "empty.heic"); }), "FFmpeg Bild-Fallback fehlgeschlagen: disk full");
  EXPECT_EQ(read_file(target), "old");
  EXPECT_THAT(files_below(folder / "cache"), ElementsAre("%d/7.jpg"));
}

}  // namespace
}  // namespace grove
