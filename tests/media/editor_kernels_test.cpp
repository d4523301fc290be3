/*
 * Feeds small computed images to the steps of the crop editor, colour adjustment, sharpening,
 * straightening and cropping, and compares exact values. Kernels are called directly with the
 * fixture's pool; where the whole path matters, rendered() goes through render_crop_file, a PNG in
 * the fixture's folder and decode_image. Several tests rest on symmetry: an image turned before
 * and after a step must come out as if it had not been turned.
 */
#include <cmath>

#include "media/adjust_colours.h"
#include "media/decode.h"
#include "media/encode.h"
#include "media/render_crop.h"
#include "media/straighten.h"
#include "media/unsharp_mask.h"
#include "support/test_media.h"

namespace grove {
namespace {

class EditorKernels : public testing::Test {
 protected:
  // PNG loses nothing, so the pixels that come back are those that were rendered. Each call
  // overwrites copy.png and also checks the size that render_crop_file reports.
  Image rendered(const Path& source, const CropRect& rect, const ImageAdjustments& adjustments = {}) {
    const RenderedFile file = render_crop_file(source, {}, rect, CopyFormat::png, adjustments);
    Image image = decode_image(make_file(folder / "copy.png", file.bytes)).image;
    EXPECT_EQ(image.size(), file.size);
    return image;
  }

  TemporaryFolder folder;
  WorkerPool pool{2};
};

/// Grey, with the value that `shade` gives each pixel.
Image grey_image(PixelSize size, const std::function<int(int x, int y)>& shade) {
  Image image = Image::blank(size);
  for (std::uint32_t y = 0; y < size.height; ++y) {
    for (std::uint32_t x = 0; x < size.width; ++x) std::fill_n(image.at(x, y), kRgb, shade(x, y));
  }
  return image;
}

TEST_F(EditorKernels, ColourSteps) {
  struct Case {
    const char* what;
    ImageAdjustments adjustments;
    Rgb in;
    Rgb out;
  };
  // Exposure of 3 stops multiplies by 8. In the third case 50, 100 and 150 become 400, 800 and
  // 1200, which contrast draws in to a tenth of their distance from mid-grey: 155, 195 and 235.
  // Clamped in between, all three would be 255 and come out equal.
  const Case cases[] = {
      {"exposure ends at 3 stops", {.exposure_ev = 5}, {10, 20, 40}, {80, 160, 255}},
      {"brightness ends at a tenth", {.brightness = -100}, {200, 100, 50}, {20, 10, 5}},
      {"nothing is clamped between steps", {.exposure_ev = 3, .contrast = -100}, {50, 100, 150}, {155, 195, 235}},
      {"shadows lift black", {.shadows = 100}, {0, 0, 0}, {97, 97, 97}},
      {"highlights lower white", {.highlights = -100}, {255, 255, 255}, {148, 148, 148}},
      {"highlights spare the dark", {.highlights = 100}, {90, 90, 90}, {90, 90, 90}},
      {"balance", {.warmth = 100, .tint = 100}, {100, 100, 100}, {125, 89, 87}},
      {"grey outranks saturation", {.saturation = 80, .grayscale = true}, kRed, {54, 54, 54}},
      {"saturation ends at 2.5", {.saturation = 200}, {120, 100, 100}, {144, 94, 94}},
      {"sepia follows grey", {.sepia = 100, .grayscale = true}, {100, 100, 100}, {135, 120, 94}},
      {"no negative sepia, no NaN", {.exposure_ev = NAN, .sepia = -50}, {1, 2, 3}, {1, 2, 3}},
      {"every step, in order", {0.5, -30, 40, 10, 20, 25, 30, -20, 35}, {150, 90, 60}, {255, 165, 94}},
  };
  for (const auto& [what, adjustments, in, out] : cases) {
    // An alpha of 77 is neither clear nor opaque, so a step that touched it or multiplied by it
    // would show.
    const Image pixel{1, 1, kRgba, {in[0], in[1], in[2], 77}};
    EXPECT_THAT(apply_image_adjustments(pixel, adjustments, pool).pixels, ElementsAre(out[0], out[1], out[2], 77))
        << what;
  }
}

TEST_F(EditorKernels, SharpeningSparesSmallDifferences) {
  // Taller than a band of rows, with the edge on the seam.
  const auto step = [](int height) {
    return grey_image({5, 130}, [=](int, int y) { return y < 64 ? 100 : 100 + height; });
  };
  // A step of 5 stays below the threshold of the mask, so noise of that size is not sharpened.
  EXPECT_EQ(unsharp_mask(step(5), 2, pool), step(5));

  // A Gaussian of sigma 2 has two fifths of its weight on either side of its centre.
  const Image sharp = apply_image_adjustments(step(50), {.sharpen = 150}, pool);
  // At row 63 the blur takes in two fifths of the step of 50, so the row is pushed away by 20,
  // from 100 to 80; row 64 goes from 150 to 170. Rows 0 and 129 are out of the blur's reach.
  EXPECT_THAT((std::array{*sharp.at(0, 0), *sharp.at(0, 63), *sharp.at(4, 64), *sharp.at(4, 129)}),
              ElementsAre(100, 80, 170, 150));
  // Turned by a quarter, the edge runs the other way, so the passes along rows and along columns
  // must agree.
  EXPECT_EQ(unsharp_mask(rotate_quarter_turns(step(50), 1), 2, pool), rotate_quarter_turns(sharp, 1));
  EXPECT_EQ(apply_image_adjustments(step(50), {.sharpen = 0.5}, pool), step(50));
}

TEST_F(EditorKernels, AnAngleIsQuarterTurnsAndARest) {
  // The nearest quarter turn is taken, with halves away from zero: 45° is one turn and -45°. 181°
  // is first wrapped to -179°, hence two turns back and 1° forward. Rests as small as 0.02° and
  // 0.04° count as none, and so does an infinite angle.
  const std::tuple<double, int, double> cases[] = {{270, -1, 0}, {360.02, 0, 0}, {180.04, -2, 0}, {181, -2, 1},
                                                   {45, 1, -45}, {-45, -1, 45},  {-44, 0, -44},   {INFINITY, 0, 0}};
  for (const auto& [degrees, turns, rest] : cases) {
    EXPECT_EQ(straightening_for(degrees).quarter_turns, turns) << degrees;
    EXPECT_EQ(straightening_for(degrees).fine_degrees, rest) << degrees;
  }
}

TEST_F(EditorKernels, AFineRotationIsClockwiseAndZoomsToFill) {
  // On a ramp, a pixel's value tells from which column it came. The zoom is cos 30° + 2.02 sin 30° = 1.876.
  const Image turned = rotate_bilinear_parallel(grey_image({101, 50}, [](int x, int) { return 2 * x; }), 30, pool);
  // The first corner lies 50 columns and 24.5 rows from the centre, or 26.65 and 13.06 after the
  // zoom. Turned back by 30°, it falls 23.08 + 6.53 columns left of column 50, at 20.39, whose
  // value rounds to 41. Turning the other way would exchange the upper and the lower pair.
  EXPECT_THAT((std::array{*turned.at(0, 0), *turned.at(100, 0), *turned.at(0, 49), *turned.at(100, 49)}),
              ElementsAre(41, 133, 67, 159));
}

TEST_F(EditorKernels, NoSeamShowsBetweenRunsOfPixelsOrBandsOfRows) {
  // A half turn moves the seams to other pixels. The last band has fewer rows than the blur reaches.
  Image photo = to_rgba(grey_image({301, 131}, [](int x, int y) { return (x * x + 7 * y * y + x * y) % 256; }));
  *(photo.at(150, 65) + kRgb) = 9;
  // The photo's one translucent pixel lies at its exact centre, where a half turn leaves it in
  // place.
  const auto edited = [&](Image image) {
    return apply_image_adjustments(rotate_bilinear_parallel(std::move(image), 7, pool),
                                   {.contrast = 20, .sharpen = 100}, pool);
  };
  EXPECT_EQ(rotate_quarter_turns(edited(rotate_quarter_turns(photo, 2)), 2), edited(photo));
}

TEST_F(EditorKernels, TheCropIsTakenFromTheUprightAndTurnedPhoto) {
  const Path photo = make_photo(folder / "a.jpg", {.orientation = 6});
  // Upright, the photo is 48 × 64 with white at the bottom left. The quarter turn makes it 64 × 48
  // and brings white to the top left, and half by a quarter of that is 32 × 12. Cropping before
  // turning would give another size.
  const Image corner = rendered(photo, {0, 0, 0.5, 0.25}, {.rotation_deg = 90});
  EXPECT_EQ(corner.size(), (PixelSize{32, 12}));
  EXPECT_TRUE(has_color(corner, 16, 6, kWhite));

  // A rectangle that reaches outside is cut to the photo, and one narrower than a pixel still
  // yields one.
  EXPECT_EQ(rendered(photo, {-0.2, -0.2, 2, 2}).size(), (PixelSize{48, 64}));
  EXPECT_EQ(rendered(photo, {0.999, 0.5, 0.002, 0.002}).size(), (PixelSize{1, 1}));
}

TEST_F(EditorKernels, SixteenBitsReachTheColourSteps) {
  // In eight bits these would be 0, 0 and 1.
  const Path photo = make_file(folder / "deep.png", encode_png(DeepImage{1, 1, kRgb, {32, 96, 225}}));
  // 32, 96 and 225 of 65,535 are 0.12, 0.37 and 0.88 in eight-bit terms; times 8 they round to 1,
  // 3 and 7. Rounded beforehand, they would give 0, 0 and 8.
  EXPECT_THAT(rendered(photo, {}, {.exposure_ev = 3}).pixels, ElementsAre(1, 3, 7, 255));
}

}  // namespace
}  // namespace grove
