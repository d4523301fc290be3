/*
 * Checks orientation, cropping and resizing on images of a few grey pixels, small enough to write
 * down each expected value. RGB and RGBA go through the same cases, as the number of channels must
 * not change the result.
 */
#include "media/image.h"

#include "media/resize.h"
#include "support/test_media.h"

namespace grove {
namespace {

/// One grey pixel a value.
Image grey_image(PixelSize size, const std::vector<std::uint8_t>& values) {
  // All three channels of a pixel take the same value. Too short a list throws in at().
  Image image = Image::blank(size);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = values.at(i / kRgb);
  return image;
}

TEST(Image, TurnsUprightByEveryOrientation) {
  const Image stored = grey_image({3, 2}, {1, 2, 3, 4, 5, 6});
  // The rows 1 2 3 and 4 5 6, turned clockwise for orientation 6, read 4 1, 5 2, 6 3. Values
  // outside 1 to 8, here 0 and 9, leave the image as stored.
  const std::pair<std::uint32_t, Image> cases[] = {
      {0, stored},
      {2, grey_image({3, 2}, {3, 2, 1, 6, 5, 4})},
      {3, grey_image({3, 2}, {6, 5, 4, 3, 2, 1})},
      {4, grey_image({3, 2}, {4, 5, 6, 1, 2, 3})},
      {5, grey_image({2, 3}, {1, 4, 2, 5, 3, 6})},
      {6, grey_image({2, 3}, {4, 1, 5, 2, 6, 3})},
      {7, grey_image({2, 3}, {6, 3, 5, 2, 4, 1})},
      {8, grey_image({2, 3}, {3, 6, 2, 5, 1, 4})},
      {9, stored},
  };
  for (const auto& [orientation, upright] : cases) {
    EXPECT_EQ(apply_exif_orientation(stored, orientation), upright) << orientation;
    EXPECT_EQ(to_rgb(apply_exif_orientation(to_rgba(stored), orientation)), upright) << orientation;
  }
  EXPECT_EQ(rotate_quarter_turns(stored, -1), apply_exif_orientation(stored, 8));
}

TEST(Image, ACropEndsAtTheEdge) {
  const Image image = grey_image({3, 2}, {1, 2, 3, 4, 5, 6});
  // From column 1 and row 1 of a 3 × 2 image, 2 × 1 pixels are left. A start beyond the edge gives
  // an empty image, not a failure.
  EXPECT_EQ(crop_image(image, 1, 1, {9, 9}), grey_image({2, 1}, {5, 6}));
  EXPECT_THAT(crop_image(image, 7, 0, {1, 1}).pixels, IsEmpty());
}

TEST(Resize, FitsWithoutEnlargingOrVanishing) {
  // 4000 * 512 / 6000 = 341.3 gives 341. In the last case 3 * 512 / 20,000 is below a tenth, and
  // the edge is kept at 1.
  EXPECT_EQ(fit_inside({4000, 6000}, 512), (PixelSize{341, 512}));
  EXPECT_EQ(fit_inside({300, 200}, 512), (PixelSize{300, 200}));
  EXPECT_EQ(fit_inside({20'000, 3}, 512), (PixelSize{512, 1}));
}

TEST(Resize, EachFilterHasItsOwnShapeAlongBothAxes) {
  // Halved with the triangle, the third pixel gives the first 250 a weight of an eighth: 50 + 200
  // / 8 = 75. The other two filters have negative lobes and overshoot, as 48 and 252 show.
  const std::vector<std::uint8_t> edge{50, 50, 50, 50, 50, 50, 250, 250, 250, 250, 250, 250};
  const std::pair<ResizeFilter, std::vector<std::uint8_t>> cases[] = {
      {ResizeFilter::triangle, {50, 50, 75, 225, 250, 250}},
      {ResizeFilter::catmull_rom, {50, 48, 63, 237, 252, 250}},
      {ResizeFilter::lanczos3, {51, 47, 61, 239, 253, 249}},
  };
  for (const auto& [filter, halved] : cases) {
    EXPECT_EQ(resize_image(grey_image({12, 1}, edge), {6, 1}, filter), grey_image({6, 1}, halved));
    EXPECT_EQ(resize_image(to_rgba(grey_image({1, 12}, edge)), {1, 6}, filter), to_rgba(grey_image({1, 6}, halved)));
  }
  EXPECT_EQ(resize_image(grey_image({2, 1}, {0, 255}), {4, 1}, ResizeFilter::catmull_rom),
            grey_image({4, 1}, {0, 53, 202, 255}));
}

}  // namespace
}  // namespace grove
