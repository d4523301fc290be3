/*
 * Turns a request into settings that the renderer can rely on. Numbers are forced into fixed
 * ranges, names become enum values, and the transition's length and the ducked level are derived
 * from values already limited.
 */
#include "slideshow/render_settings.h"

#include <algorithm>
#include <cmath>

namespace grove {
namespace {

struct Range {
  double min;
  double max;
  /// For a value that is absent or not finite.
  double fallback = 0;

  // Infinity takes the fallback, not the nearest limit. NaN has to be caught here, because clamp
  // would let it through.
  double operator()(double value) const { return std::isfinite(value) ? std::clamp(value, min, max) : fallback; }
};

constexpr Range kWidth{640, 3840};
constexpr Range kHeight{360, 2160};
constexpr Range kFps{24, 60};
constexpr Range kCrf{16, 34, 20};
constexpr Range kSlideSeconds{1.5, 30, 4};
constexpr Range kTransitionSeconds{0.35, 0.75};
constexpr Range kClipSeconds{2, 120, 12};
constexpr Range kMusicVolume{0, 1, 0.35};
constexpr Range kDuckVolume{0, 1, 0.2};
// A fifth of the slide, then limited: 2.5 s gives 0.5 s, 4 s gives 0.75 rather than 0.8, and 1.5 s
// gives 0.35 rather than 0.3.
constexpr double kTransitionShare = 0.2;

std::uint32_t even(double side) {
  // Rounds down, 1081 to 1080. The lower limits are even, so the result stays within them.
  return static_cast<std::uint32_t>(side) & ~1U;
}

Transition transition_named(std::string_view name) {
  if (name == "none") return Transition::none;
  if (name == "fade") return Transition::fade;
  if (name == "crossfade") return Transition::crossfade;
  // Unknown names count as a cut. Unlike `none`, a cut keeps a transition length, with which the
  // timeline fades the run's start and end.
  return name == "slide" ? Transition::slide : Transition::cut;
}

}  // namespace

RenderSettings RenderSettings::of(const SlideshowExportRequest& request) {
  const double slide_sec = kSlideSeconds(request.slide_duration_sec);
  const Transition transition = transition_named(request.transition);
  // Needed first, as the ducked level is a share of it: 0.2 of 0.35 is 0.07.
  const double music_level = kMusicVolume(request.music_volume);
  return {
      .frame = {even(kWidth(request.width)), even(kHeight(request.height))},
      .fps = static_cast<std::uint32_t>(kFps(request.fps)),
      .crf = static_cast<int>(request.crf ? kCrf(*request.crf) : kCrf.fallback),
      .slide_sec = slide_sec,
      .transition = transition,
      .transition_sec = transition == Transition::none ? 0 : kTransitionSeconds(kTransitionShare * slide_sec),
      .ken_burns = request.ken_burns,
      .clip_sec = request.video_mode == "clip" ? std::optional(kClipSeconds(request.video_clip_sec)) : std::nullopt,
      .music_level = music_level,
      .ducked_level = kDuckVolume(request.duck_volume) * music_level,
  };
}

}  // namespace grove
