/*
 * Checks the pixel arithmetic of the slideshow: the zooming window and its resampling, fades,
 * blends and the push, the number of frames, and how a photo is fitted. The parallel kernels are
 * compared byte for byte with plain formulas written out here. Noise from fixed seeds serves as
 * input, so a failure can be repeated.
 */
#include <cmath>
#include <random>

#include "slideshow/frame_kernels.h"
#include "slideshow/ken_burns.h"
#include "slideshow/run_timeline.h"
#include "slideshow/slide_image.h"
#include "support/test_media.h"

namespace grove {
namespace {

constexpr Rgb kBlack{};

/// Half of the samples are 0 or 255, which drives the filter's sums to their limits.
Image harsh_noise(PixelSize size, unsigned seed) {
  std::mt19937 random(seed);
  auto image = Image::blank(size);
  // The values run from -128 to 383, so 129 of 512 are clamped to 0 and 129 to 255.
  for (std::uint8_t& sample : image.pixels) sample = std::clamp(static_cast<int>(random() % 512) - 128, 0, 255);
  return image;
}

/// The definition: 16 taps a byte, in integers.
Image resample_plainly(const Image& source, PixelSize size, const SourceWindow& window) {
  const double sx = window.width / size.width;
  const double sy = window.height / size.height;
  const std::int64_t last_x = source.width - 1;
  const std::int64_t last_y = source.height - 1;
  auto result = Image::blank(size);
  for (std::uint32_t y = 0; y < size.height; ++y) {
    // Pixel centres lie at halves, hence the 0.5 added before scaling and taken off after it.
    // Clamping repeats the border where the window reaches beyond the source.
    const double u = std::clamp((y + 0.5) * sy + window.top - 0.5, 0.0, static_cast<double>(last_y));
    // The fraction is cut, not rounded, to one of 256 steps: 10.75 uses row 192 of the table.
    const auto& down = bicubic_weight_table()[static_cast<int>((u - std::floor(u)) * 256)];
    for (std::int64_t x = 0; x < size.width; ++x) {
      // Columns are counted in 1/65536 of a pixel, with start and step rounded once before they
      // are multiplied. A step of 1.5 is 98304: shifted by 16 it gives column 1, and its next
      // eight bits give table row 128. Computing this in floating point like the rows could pick
      // another weight and change bytes.
      const auto fixed = std::clamp<std::int64_t>(
          std::llround((0.5 * sx + window.left - 0.5) * 65536) + x * std::llround(sx * 65536), 0, last_x << 16);
      const auto& across = bicubic_weight_table()[(fixed >> 8) & 255];
      for (std::size_t channel = 0; channel < kRgb; ++channel) {
        int sum = 0;
        for (int tap = 0; tap < 16; ++tap) {
          // The four taps reach from one pixel before the position to two after it, and stay
          // within the image at its borders.
          const auto column = std::clamp<std::int64_t>((fixed >> 16) + tap % 4 - 1, 0, last_x);
          const auto row = std::clamp<std::int64_t>(static_cast<int>(u) + tap / 4 - 1, 0, last_y);
          sum += source.at(column, row)[channel] * across[tap % 4] * down[tap / 4];
        }
        // The weights of a row sum to 256, so the two directions together scale by 65536, and
        // 32768 rounds to the nearest. Negative weights can push the sum below 0 or above 255,
        // hence the clamp.
        result.at(x, y)[channel] = std::clamp((sum + 32768) >> 16, 0, 255);
      }
    }
  }
  return result;
}

TEST(KenBurns, TwoPassesGiveTheBytesOfSixteenTaps) {
  const auto& table = bicubic_weight_table();
  // Each of these rows sums to 256, such as -18 + 222 + 58 - 6. Row 255 is not the mirror image of
  // row 1, which would be 0, 1, 255, 0.
  EXPECT_THAT(table[1], ElementsAre(0, 255, 1, 0));
  EXPECT_THAT(table[64], ElementsAre(-18, 222, 58, -6));
  EXPECT_THAT(table[128], ElementsAre(-16, 144, 144, -16));
  EXPECT_THAT(table[255], ElementsAre(0, 0, 256, 0));

  WorkerPool pool(2);
  const Image canvas = harsh_noise({101, 303}, 1);
  // This window extends two pixels beyond the canvas on all sides, to test the repeated borders.
  std::vector<SourceWindow> windows = {{-2, -2, 105, 307}};
  for (std::size_t position = 0; position < 4; ++position) {
    for (const double time : {0.0, 0.37, 1.0})
      windows.push_back(ken_burns_window(canvas.size(), ken_burns_preset(position), time));
  }
  for (const SourceWindow& window : windows) {
    auto frame = Image::blank({90, 270});
    resample_bicubic_parallel(pool, frame, canvas, window);
    EXPECT_TRUE(frame == resample_plainly(canvas, frame.size(), window)) << window.left << ", " << window.top;
  }
}

TEST(KenBurns, TheWindowFollowsThePreset) {
  const PixelSize canvas = ken_burns_canvas({1920, 1080});
  const auto window = [&](std::size_t position, double time) {
    const auto [left, top, width, height] = ken_burns_window(canvas, ken_burns_preset(position), time);
    return fmt::format("{:.2f} {:.2f} {:.2f} {:.2f}", left, top, width, height);
  };
  // A time before the start gives the whole canvas of 2150 by 1210. A time past the end gives the
  // final zoom of 1.08: 2150 / 1.08 = 1990.74, centred at (2150 - 1990.74) / 2 = 79.63.
  EXPECT_EQ(window(0, -1), "0.00 0.00 2150.00 1210.00");
  EXPECT_EQ(window(4, 0.5), "41.35 23.27 2067.31 1163.46");
  EXPECT_EQ(window(0, 2), "79.63 44.81 1990.74 1120.37");
  EXPECT_EQ(window(1, 0), "14.47 23.27 2067.31 1163.46");
  EXPECT_EQ(window(5, 1), "161.25 55.00 1954.55 1100.00");
  // The third preset starts with the window at which the second ends.
  EXPECT_EQ(window(2, 0), window(1, 1));
  EXPECT_EQ(window(3, 1), "97.73 24.75 1954.55 1100.00");
}

TEST(FrameKernels, FadeAndBlendRoundEveryByte) {
  WorkerPool pool(2);
  const Image a = harsh_noise({200, 150}, 2);
  const Image b = harsh_noise(a.size(), 3);
  for (const std::uint32_t weight : {0, 64, 255, 256}) {
    Image faded = a;
    auto blended = Image::blank(a.size());
    // Source and target are the same image, so the kernel must work in place.
    fade_frame_parallel(pool, faded, faded, weight);
    blend_frames_parallel(pool, blended, a, b, weight);
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
      // A weight of 256 keeps a sample as it is, while 255 turns 255 into (65025 + 128) >> 8 =
      // 254.
      ASSERT_EQ(faded.pixels[i], (a.pixels[i] * weight + 128) >> 8);
      ASSERT_EQ(blended.pixels[i], (a.pixels[i] * (256 - weight) + b.pixels[i] * weight + 128) >> 8);
    }
  }
}

TEST(FrameKernels, ThePushEasesInAndOut) {
  WorkerPool pool(2);
  const Image outgoing = harsh_noise({1920, 2}, 4);
  const Image incoming = harsh_noise(outgoing.size(), 5);
  // Progress is (step + 0.5) / 19, limited to 0 and 1. Up to the middle it is eased as 4t³: step 5
  // gives t = 0.289, eased 0.097, and 0.097 of 1920 is 186 pixels. Step 9 is exactly half way.
  for (const auto& [step, shift] : {std::pair(-9, 0U), {1, 4}, {5, 186}, {9, 960}, {10, 1232}, {30, 1920}}) {
    auto frame = Image::blank(outgoing.size());
    render_slide_push(pool, frame, outgoing, incoming, (step + 0.5) / 19);
    const PixelSize kept{1920 - shift, 2};
    // The outgoing picture has lost its first columns on the left, and the incoming one enters
    // from the right with its own first columns. At a shift of 0 or 1920 one of the two parts is
    // empty.
    EXPECT_TRUE(crop_image(frame, 0, 0, kept) == crop_image(outgoing, shift, 0, kept)) << step;
    EXPECT_TRUE(crop_image(frame, kept.width, 0, {shift, 2}) == crop_image(incoming, 0, 0, {shift, 2})) << step;
  }
}

TEST(RunTimeline, FramesFollowTheSettingsWithinTheirLimits) {
  const auto frames = [](std::uint32_t fps, double seconds, const char* transition, std::size_t slides) {
    const auto settings = RenderSettings::of({.fps = fps, .slide_duration_sec = seconds, .transition = transition});
    return RunTimeline(settings, slides).total_frames();
  };
  EXPECT_EQ(frames(25, 4, "crossfade", 1), 100);
  // Each of the two crossfades overlaps its slides by 19 frames: 300 - 38 = 262.
  EXPECT_EQ(frames(25, 4, "crossfade", 3), 262);
  // A duration that is no number falls back to four seconds, and the capital letter makes the
  // transition unknown, so nothing overlaps.
  EXPECT_EQ(frames(25, NAN, "Crossfade", 3), 300);
  EXPECT_EQ(frames(1, 0, "slide", 2), 64);
  // 500 frames a second for 500 seconds would be 250,000 frames.
  EXPECT_EQ(frames(500, 500, "none", 1), 1800);
  // The odd width is lowered to an even one, and the height is cut to its limit.
  EXPECT_EQ(RenderSettings::of({.width = 1001, .height = 9000}).frame, (PixelSize{1000, 2160}));
}

TEST(SlideImage, APhotoIsTurnedFittedAndCentred) {
  const TemporaryFolder folder;
  const Path turned = make_photo(folder / "turned.jpg", {.width = 400, .height = 300, .orientation = 6});
  const SlideImage portrait = load_slide_image({turned}, {640, 360}, folder.path());
  ASSERT_EQ(portrait.size(), (PixelSize{640, 360}));
  // Turned upright the photo is 300 by 400, which fits as 270 by 360. Centred, it covers columns
  // 185 to 454, and these four checks sit on either side of both edges.
  EXPECT_TRUE(has_color(portrait, 184, 20, kBlack));
  EXPECT_TRUE(has_color(portrait, 185, 20, kBlue));
  EXPECT_TRUE(has_color(portrait, 454, 20, kRed));
  EXPECT_TRUE(has_color(portrait, 455, 20, kBlack));

  // The second is a format that only ffmpeg reads.
  const Path portable = make_file(folder / "odd.jpg", "P6\n8 6\n255\n" + std::string(kRgb * 8 * 6, '\xff'));
  for (const Path& path : {make_photo(folder / "phone.HEIC"), portable}) {
    const SlideImage image = load_slide_image({path}, {640, 360}, folder.path());
    // A picture of 8 by 6 becomes 480 by 360 and covers columns 80 to 559, so 500 lies in it and
    // 630 beside it.
    EXPECT_TRUE(has_color(image, 500, 340, kWhite)) << path;
    EXPECT_TRUE(has_color(image, 630, 340, kBlack)) << path;
  }
  // This folder was also handed to load_slide_image, so a temporary file left behind would show up
  // here.
  EXPECT_THAT(files_below(folder.path()), ElementsAre("odd.jpg", "phone.HEIC", "turned.jpg"));

  const Path endless = make_photo(folder / "endless.png", {.width = 24'001, .height = 1});
  // The picture has far fewer pixels than the photo above, so it is refused for the length of its
  // side and not for its area.
  EXPECT_THAT(failure_of([&] { load_slide_image({endless}, {640, 360}, folder.path()); }),
              StartsWith("Bild überschreitet"));
}

}  // namespace
}  // namespace grove
