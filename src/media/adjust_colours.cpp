/*
 * Turns a record of amounts into factors once, then applies them to a picture in bands of rows on
 * a worker pool. Exposure and brightness come from a table with one entry per sample value. The
 * steps that mix channels follow on runs of 256 pixels in floating point, and their results are
 * clamped and rounded to bytes at the end. Sharpening comes last and works on the finished 8-bit
 * picture. A record that changes nothing skips all of this.
 */
#include "media/adjust_colours.h"

#include <array>
#include <cmath>
#include <limits>

#include "media/pixel_work.h"
#include "media/straighten.h"
#include "media/unsharp_mask.h"

namespace grove {
namespace {

// Compared with the amounts as the record holds them, before any division by 100.
constexpr double kLeastAmount = 0.01;
/// A step whose factor is this close to neutral is skipped.
constexpr double kLeastEffect = 0.001;
// Also in the record's own units. A record with nothing but a sharpening of 0.3 is no identity,
// yet its picture is not sharpened.
constexpr double kLeastSharpening = 0.5;

struct Colour {
  double r;
  double g;
  double b;

  // The weights add up to 1, so a grey pixel has its own value as luma.
  double luma() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
  Colour each(auto change) const { return {change(r), change(g), change(b)}; }
};

// Neutral is 1 for exposure, brightness, contrast, saturation and the channels of `balance`, and 0
// for highlights, shadows and sepia.
struct AdjustmentFactors {
  double exposure;
  double brightness;
  double highlights;
  double shadows;
  double contrast;
  bool shifts_balance;
  Colour balance;
  bool grayscale;
  double saturation;
  double sepia;
};

// `std::clamp` would let a NaN through, so this has to come before it.
double finite_or_zero(double value) {
  return std::isfinite(value) ? value : 0;
}

bool has_effect(double factor, double neutral) {
  return std::abs(factor - neutral) > kLeastEffect;
}

// A contrast of 50 becomes 1.5, and one of -100 stops at 0.1, so some contrast is left; saturation
// may go down to 0. An exposure of 1 doubles the light. A warmth of 100 without tint multiplies
// red by 1.18, green by 1.03 and blue by 0.82.
AdjustmentFactors factors_of(const ImageAdjustments& adjustments) {
  const auto share = [](double percent) { return std::clamp(finite_or_zero(percent) / 100, -1.0, 1.0); };
  const auto gain = [](double percent, double least, double most) {
    return std::clamp(finite_or_zero(percent) / 100 + 1, least, most);
  };
  const double warmth = share(adjustments.warmth);
  const double tint = share(adjustments.tint);
  return {.exposure = std::exp2(std::clamp(finite_or_zero(adjustments.exposure_ev), -3.0, 3.0)),
          .brightness = gain(adjustments.brightness, 0.1, 2),
          .highlights = share(adjustments.highlights),
          .shadows = share(adjustments.shadows),
          .contrast = gain(adjustments.contrast, 0.1, 2),
          .shifts_balance = has_effect(warmth, 0) || has_effect(tint, 0),
          .balance = {(1 + 0.18 * warmth) * (1 + 0.06 * tint), (1 - 0.14 * tint) * (1 + 0.03 * warmth),
                      (1 - 0.18 * warmth) * (1 + 0.06 * tint)},
          .grayscale = adjustments.grayscale,
          .saturation = gain(adjustments.saturation, 0, 2.5),
          .sepia = std::max(0.0, share(adjustments.sepia))};
}

/// Every channel's distance from `pivot`, multiplied.
Colour stretched(Colour colour, double gain, double pivot) {
  if (!has_effect(gain, 1)) return colour;
  return colour.each([&](double value) { return (value - pivot) * gain + pivot; });
}

// Adds one lift to all three channels, which keeps the differences between them. Highlights set in
// smoothly above a luma of 0.45, and shadows fade out from black to white. With highlights at 1, a
// luma of 0.725 gives a `bright` of 0.5 and a lift of 0.21. The luma is clamped because exposure
// may already have pushed the channels above 1.
Colour toned(Colour colour, const AdjustmentFactors& factors) {
  const double luma = clamp_between(colour.luma(), 0, 1);
  double lift = 0;
  if (has_effect(factors.highlights, 0)) {
    const double bright = clamp_between((luma - 0.45) / 0.55, 0, 1);
    lift += factors.highlights * 0.42 * (bright * bright * (3 - 2 * bright));
  }
  if (has_effect(factors.shadows, 0)) lift += factors.shadows * 0.38 * ((1 - luma) * (1 - luma));
  return colour.each([&](double value) { return value + lift; });
}

// Blends from the colour at a share of 0 to full sepia at 1. White in full sepia has a red of
// 1.351, which is left for the clamp in `adjust_planes` to cut.
Colour towards_sepia(Colour colour, double share) {
  const auto [r, g, b] = colour;
  return {r + (0.393 * r + 0.769 * g + 0.189 * b - r) * share, g + (0.349 * r + 0.686 * g + 0.168 * b - g) * share,
          b + (0.272 * r + 0.534 * g + 0.131 * b - b) * share};
}

/// The steps after exposure and brightness. Channels leave [0, 1] freely, so a later step can bring back what an
/// earlier one overexposed.
[[gnu::always_inline]] inline Colour adjust_pixel(const AdjustmentFactors& factors, Colour colour) {
  colour = stretched(toned(colour, factors), factors.contrast, 0.5);
  if (factors.shifts_balance)
    colour = {colour.r * factors.balance.r, colour.g * factors.balance.g, colour.b * factors.balance.b};
  // A gain of 0 around the luma sets every channel to the luma, so grayscale is the extreme case
  // of desaturation. Sepia comes after it and can still tint the grey picture.
  colour = stretched(colour, factors.grayscale ? 0 : factors.saturation, colour.luma());
  return has_effect(factors.sepia, 0) ? towards_sepia(colour, factors.sepia) : colour;
}

/// A run of pixels with each channel on its own, which lets the compiler work on several at once.
struct Planes {
  static constexpr std::size_t kPixels = 256;
  std::array<std::array<double, kPixels>, kRgb> exposed{};
  std::array<std::array<std::uint8_t, kPixels>, kRgb> adjusted{};
};

// Works through all 256 places even when the run is shorter; the caller ignores the surplus
// results. `factors` is a copy, so the writes of bytes cannot alias it.
void adjust_planes(Planes& planes, const AdjustmentFactors factors) {
  const auto& [reds, greens, blues] = planes.exposed;
  const auto to_byte = [](double value) { return round_to_byte(clamp_between(value, 0, 1) * 255); };
  for (std::size_t i = 0; i < Planes::kPixels; ++i) {
    const Colour colour = adjust_pixel(factors, {reds[i], greens[i], blues[i]});
    planes.adjusted[0][i] = to_byte(colour.r);
    planes.adjusted[1][i] = to_byte(colour.g);
    planes.adjusted[2][i] = to_byte(colour.b);
  }
}

/// Every value of a sample after exposure and brightness, the steps that do not look at the other channels.
template <class Sample>
std::vector<double> exposure_table(const AdjustmentFactors& factors) {
  // 256 entries for 8-bit samples, 65,536 for 16-bit ones. Entries may exceed 1: with an exposure
  // of 1 and neutral brightness, white is stored as 2.
  constexpr int kWhite = std::numeric_limits<Sample>::max();
  const auto gain = [](double factor) { return has_effect(factor, 1) ? factor : 1; };
  std::vector<double> table;
  for (int sample = 0; sample <= kWhite; ++sample)
    table.push_back(sample / double{kWhite} * gain(factors.exposure) * gain(factors.brightness));
  return table;
}

/// `source` may be `target` itself.
template <class Sample>
void adjust_pixels_parallel(const BasicImage<Sample>& source, Image& target, const AdjustmentFactors& factors,
                            WorkerPool& pool) {
  const std::vector<double> exposed = exposure_table<Sample>(factors);
  for_each_band(pool, source.height, [&](std::size_t first, std::size_t end) {
    // Source and target both advance by this step, so they need the same number of channels.
    const std::size_t step = source.channels;
    const std::size_t pixels = (end - first) * source.width;
    Planes planes;
    // `done` counts pixels from the start of the band and runs on across row ends, which relies on
    // rows lying in memory without gaps. At a width of 100, the first run covers two rows and 56
    // pixels of the third.
    for (std::size_t done = 0; done < pixels; done += Planes::kPixels) {
      const std::size_t count = std::min(Planes::kPixels, pixels - done);
      const Sample* in = source.at(done, first);
      std::uint8_t* out = target.at(done, first);
      for (std::size_t i = 0; i < count; ++i, in += step) {
        for (std::size_t channel = 0; channel < kRgb; ++channel) planes.exposed[channel][i] = exposed[in[channel]];
      }
      run_wide<adjust_planes>(planes, factors);
      // The whole run was read into `planes` before this writes anything, which is why working in
      // place is possible. Only the first three channels are written, so an alpha channel in the
      // target stays as it was.
      for (std::size_t i = 0; i < count; ++i, out += step) {
        for (std::size_t channel = 0; channel < kRgb; ++channel) out[channel] = planes.adjusted[channel][i];
      }
    }
  });
}

// Maps the amount to a strength for the mask: 50 gives 1.3, and 100 or more gives 2. Negative
// amounts leave the picture alone.
Image sharpened(Image image, double amount, WorkerPool& pool) {
  if (std::isnan(amount) || amount <= kLeastSharpening) return image;
  return unsharp_mask(std::move(image), static_cast<float>(std::min(amount, 100.0) / 100 * 1.4 + 0.6), pool);
}

}  // namespace

// A rotation alone already makes the record count as a change, although neither overload of
// `apply_image_adjustments` turns the picture.
bool adjustments_are_identity(const ImageAdjustments& adjustments) {
  const ImageAdjustments& a = adjustments;
  const auto is_zero = [](double amount) { return std::abs(finite_or_zero(amount)) < kLeastAmount; };
  return !a.grayscale && !is_rotation(a.rotation_deg) &&
         std::ranges::all_of(
             std::initializer_list<double>{a.exposure_ev, a.highlights, a.shadows, a.brightness, a.contrast,
                                           a.saturation, a.warmth, a.tint, a.sepia, a.sharpen},
             is_zero);
}

Image apply_image_adjustments(Image image, const ImageAdjustments& adjustments, WorkerPool& pool) {
  if (adjustments_are_identity(adjustments)) return image;
  adjust_pixels_parallel(image, image, factors_of(adjustments), pool);
  return sharpened(std::move(image), adjustments.sharpen, pool);
}

// The table is indexed by the full 16-bit sample, so rounding to 8 bits happens only after the
// colour steps.
Image apply_image_adjustments(const DeepImage& image, const ImageAdjustments& adjustments, WorkerPool& pool) {
  if (adjustments_are_identity(adjustments)) return to_eight_bit(image);
  Image result = Image::blank(image.size());
  adjust_pixels_parallel(image, result, factors_of(adjustments), pool);
  return sharpened(std::move(result), adjustments.sharpen, pool);
}

}  // namespace grove
