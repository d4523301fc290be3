#include <random>

#include "base/text.h"
#include "export/ffmpeg_runs.h"
#include "export/test_export.h"
#include "media/decode.h"
#include "media/encode.h"

namespace grove {
namespace {

// `-s3` prints bare values, one to a line, and a tag that the file lacks prints nothing. Joined by
// spaces, the values of several tags compare as one text, such as "MOV mp4v".
std::string exif_tool(const Path& file, std::vector<std::string> tags) {
  tags.insert(tags.end(), {"-s3", file});
  return replace_all(trim(output_of("exiftool", tags)), "\n", " ");
}

std::string position_in(const Path& file) {
  return exif_tool(file, {"-*GPS*", "-*Location*"});
}

TEST(FileRules, ReencodedPhotosAreUprightReducedAndBare) {
  TestExport test;
  const TestPhoto located{.width = 200, .height = 100, .orientation = 6, .position = {{48.1, 11.5}}};
  // The source must show a position first, or finding none in the copies would prove nothing.
  ASSERT_NE(position_in(test.choose(make_photo(test.photos / "a.jpg", located))), "");
  test.request.max_edge = 50;
  test.request.quality = 10;

  for (const std::string format : {"original", "png", "webp"}) {
    test.request.format = format;
    const Path file = test.run().output_path.value();
    const Image image = decode_image(file).image;
    // Orientation 6 turns 200 x 100 into 100 x 200 upright, which an edge of 50 reduces to 25 x
    // 50. The turn also takes the stored top left corner to the top right, where pixel 19, 12
    // lies.
    EXPECT_EQ(image.size(), (PixelSize{25, 50})) << format;
    EXPECT_TRUE(has_color(image, 19, 12, kRed)) << format;
    EXPECT_EQ(exif_tool(file, {"-EXIF:all", "-XMP:all", "-ICC_Profile:all"}), "") << format;
  }
  EXPECT_THAT(files_below(test.out), ElementsAre("a.jpg", "a.png", "a.webp"));
  EXPECT_EQ(exif_tool(test.out / "a.jpg", {"-YCbCrSubSampling", "-JPEGQualityEstimate"}), "YCbCr4:4:4 (1 1) 35");
}

TEST(FileRules, DecodesHeicPanoramasAndWhatOnlyFfmpegReads) {
  TestExport test;
  test.choose(make_photo(test.photos / "phone.heic"));
  test.choose(make_photo(test.photos / "wide.png", {.width = 30'000, .height = 2}));
  // A binary PPM under a TIFF's name: 200 x 100 pixels of three bytes make the 60,000 that follow
  // its header.
  test.choose(make_file(test.photos / "portable.tif", "P6\n200 100\n255\n" + std::string(60'000, 'x')));
  test.choose(make_file(test.photos / "broken.jpg", "no photo"));
  test.request.strip_exif = true;

  EXPECT_EQ(test.run().message, "3 exportiert, 1 fehlgeschlagen.");
  EXPECT_THAT(files_below(test.out), ElementsAre("phone.jpg", "portable.jpg", "wide.jpg"));
  EXPECT_TRUE(has_color(decode_image(test.out / "phone.jpg").image, 10, 10, kRed));
  EXPECT_EQ(read_image_size(test.out / "wide.jpg", 1), (PixelSize{30'000, 2}));

  test.request.max_edge = 100;
  test.run();
  // The second run finds portable.jpg from the first and must take a free name beside it.
  EXPECT_EQ(read_image_size(test.out / "portable_2.jpg", 1), (PixelSize{100, 50}));
}

TEST(FileRules, PngKeepsSixteenBitsAndAlpha) {
  TestExport test;
  // Reduced to eight bits, 1 to 4 would all become 0 and the last four samples one common value,
  // so equality proves that the depth is kept.
  const DeepImage deep{2, 1, kRgba, {1, 2, 3, 4, 60'001, 60'002, 60'003, 60'004}};
  test.choose(make_file(test.photos / "deep.png", encode_png(deep)));
  test.request.format = "png";
  EXPECT_EQ(decode_deep_image(test.run().output_path.value()), deep);
}

TEST(FileRules, WebpIsLossyAtAnySizeAndLosslessWithoutFfmpeg) {
  TestExport test;
  // Far more than ffmpeg buffers, within which it can still complete the file's header.
  Image noise = Image::blank({700, 700});
  std::ranges::generate(noise.pixels, std::minstd_rand());
  test.choose(make_file(test.photos / "noise.png", encode_png(noise)));
  test.request.format = "webp";

  const Image lossy = decode_image(test.run().output_path.value()).image;
  EXPECT_EQ(lossy.size(), noise.size());
  EXPECT_FALSE(lossy == noise);

  // From here to the end of the test ffmpeg fails at once, so the WebP must come from elsewhere
  // and match the source pixel for pixel.
  const StandInTool broken("ffmpeg", "exit 1");
  EXPECT_TRUE(decode_image(test.run().output_path.value()).image == noise);
}

TEST(FileRules, StrippedVideosLoseTheirPositionButKeepTheirStreams) {
  TestExport test;
  const TestVideo located{.options = {"-c:v", "mpeg4", "-metadata", "location=+48.1000+011.5000/"}};
  ASSERT_NE(position_in(test.choose_video(make_video(test.photos / "phone.MOV", located))), "");
  test.choose_video(make_video(test.photos / "old.avi", located));
  // MP4 cannot hold this codec.
  test.choose_video(make_video(test.photos / "older.wmv", {.options = {"-c:v", "wmv2"}}));
  test.choose_video(make_file(test.photos / "broken.mp4", "no video"));
  test.request.strip_gps = true;

  EXPECT_EQ(test.run().message, "3 exportiert, 1 fehlgeschlagen.");
  EXPECT_THAT(files_below(test.out), ElementsAre("old.mp4", "older.mp4", "phone.mov"));
  EXPECT_EQ(position_in(test.out / "phone.mov"), "");
  // The source was encoded as MPEG-4, so mp4v shows that the stream was taken over and not encoded
  // anew. The WMV below has to become H.264, avc1.
  EXPECT_EQ(exif_tool(test.out / "phone.mov", {"-FileType", "-CompressorID"}), "MOV mp4v");
  EXPECT_EQ(exif_tool(test.out / "older.mp4", {"-CompressorID"}), "avc1");
}

TEST(FileRules, CompressedVideosFitTheEdgeAndAreNeverEnlarged) {
  TestExport test;
  const std::vector<std::string> located = {"-metadata", "location=+48.1000+011.5000/"};
  test.choose_video(make_video(test.photos / "wide.mov", {.width = 160, .height = 80, .options = located}));
  test.choose_video(make_video(test.photos / "tall.avi", {.width = 80, .height = 160, .with_sound = true}));
  test.choose_video(make_video(test.photos / "small.mp4"));
  // An odd edge: 160 x 80 would come to 81 x 40.5, but the video gets the even sides 80 x 40. The
  // smallest video, 64 x 48, is under the edge and keeps its size.
  test.request.max_edge = 81;
  test.request.strip_exif = true;
  const Path archive = test.into_archive();

  test.run();
  output_of("unzip", {archive, "-d", test.out});
  EXPECT_EQ(exif_tool(test.out / "wide.mp4", {"-ImageSize", "-*GPS*", "-*Location*"}), "80x40");
  EXPECT_EQ(exif_tool(test.out / "tall.mp4", {"-ImageSize", "-AudioFormat"}), "40x80 mp4a");
  EXPECT_EQ(exif_tool(test.out / "small.mp4", {"-ImageSize"}), "64x48");

  for (const auto& [quality, crf] : {std::pair{0, 32}, {50, 29}, {75, 23}, {95, 19}, {255, 18}})
    EXPECT_EQ(quality_to_crf(static_cast<std::uint8_t>(quality)), crf);
}

TEST(FileRules, AVideoThatFfmpegLeftCutDoesNotCount) {
  TestExport test;
  test.choose_video(make_video(test.photos / "a.mp4"));
  test.request.strip_gps = true;
  // The script ends with the status of its last command, not ffmpeg's, so a cut file still comes
  // with success. The export has to notice the missing 100 bytes from the file itself.
  const StandInTool cutting("ffmpeg", R"("$real" "$@"; [ ! -f "$last" ] || truncate -s -100 "$last")");

  EXPECT_EQ(test.run().error, "Export fehlgeschlagen.");
  EXPECT_THAT(files_below(test.out), IsEmpty());
}

}  // namespace
}  // namespace grove
