/*
 * Turns a wanted quality into ffmpeg's video encoder options, suited to what the installed ffmpeg
 * can do. The free functions share one VideoEncoders, whose three deferred futures hold ffmpeg's
 * encoder list and the hardware choices for H.264 and HEVC. A software encoder on the list is used
 * at once, so no hardware is tested; otherwise the choice is read, which tests candidates in order
 * of preference. The choices read the list but the list reads neither, so the futures cannot wait
 * in a circle.
 */
#include "video/encoders.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "media/ffmpeg.h"

namespace grove {
namespace {

using Arguments = std::vector<std::string>;
using std::to_string;

/// A graphics driver can hang, and every re-encode would wait behind it.
constexpr std::chrono::seconds kProbeTimeLimit{20};
// The test clip of probe_ffmpeg_encoder has only 3 frames, so a higher count here would not test
// more.
constexpr int kH264TestFrames = 2;
constexpr int kHevcTestFrames = 3;

constexpr std::uint64_t kSmallestFrame = 320UL * 240;
constexpr double kFullHdFrame = 1920 * 1080;

// None when the run fails, which callers treat as ffmpeg not having the encoder. An exit code
// other than 0 is still a result, left to the caller to judge.
std::optional<ProcessOutput> try_ffmpeg(const Arguments& arguments) {
  return ignoring_failure(
      [&] { return run_process(FfmpegCommand::ffmpeg().add(arguments).command(), kProbeTimeLimit); });
}

// Empty when ffmpeg cannot be run. No encoder is then found, and H.264 ends at h264_mf untested.
std::string list_ffmpeg_encoders() {
  return try_ffmpeg({"-hide_banner", "-encoders"}).value_or(ProcessOutput{}).standard_output;
}

/// The constant rate factor in the terms of the hardware encoders.
struct HardwareRates {
  std::string target;
  std::string peak;
  std::string quality;
  std::string gop;
};

// Translates a crf into a target bit rate, a peak and a quality level. At crf 22, not live, full
// HD gets 4200k with a peak of 7350k.
HardwareRates hardware_rates(const H264Settings& settings) {
  const auto pixels = static_cast<double>(std::max(settings.pixels, kSmallestFrame));
  // The rate grows more slowly than the frame: 3840x2160 has 4 times the pixels of full HD but
  // gets 4^0.8, about 3.03 times the rate, so 12732k at crf 22.
  const double size_factor = settings.scale_by_size ? std::pow(pixels / kFullHdFrame, 0.8) : 1;
  const double base_rate = settings.live ? 3200 : 4200;
  // The base rate is that of crf 22, and doubles with every 7.5 steps below.
  const double quality_factor = std::pow(2, (22 - std::clamp(settings.crf, 16, 34)) / 7.5);
  const double target = std::clamp(std::round(quality_factor * (base_rate * size_factor)), 1200.0, 24'000.0);
  // The cap takes effect for targets above about 20,571k; the highest, 24,000k, would otherwise
  // peak at 42,000k.
  const double peak = std::min(std::round(target * 1.75), 36'000.0);
  return {.target = fmt::format("{:.0f}k", target),
          .peak = fmt::format("{:.0f}k", peak),
          .quality = to_string(std::clamp(settings.crf, 18, 32)),
          .gop = to_string(std::min(settings.gop, 60U))};
}

/// No option of an encoder holds a blank, so a list reads best as it would be typed.
template <class... Values>
Arguments words(fmt::format_string<Values...> format, Values&&... values) {
  // Splitting comes after the values are filled in, so one value may bring several arguments, as
  // "-tune zerolatency" does.
  const std::string line = fmt::format(format, std::forward<Values>(values)...);
  const auto pieces = split_words(line);
  return {pieces.begin(), pieces.end()};
}

Arguments h264_amf_args(const H264Settings& settings, const HardwareRates& rates) {
  if (settings.live) {
    return words("-c:v h264_amf -profile:v high -quality speed -rc vbr_peak -b:v {} -maxrate {} -g {}", rates.target,
                 rates.peak, rates.gop);
  }
  const int quantiser = std::clamp(settings.crf, 16, 32);
  return words("-c:v h264_amf -profile:v high -quality quality -rc cqp -qp_i {} -qp_p {} -g {}", quantiser + 6,
               quantiser + 8, std::min(settings.gop, 120U));
}

// Built by the first caller, once even among several threads. That is cheap, since ffmpeg is not
// asked until a future is read.
const VideoEncoders& installed_encoders() {
  static const VideoEncoders encoders;
  return encoders;
}

}  // namespace

Arguments h264_encode_args(const H264Settings& settings) {
  return installed_encoders().h264_encode_args(settings);
}

Arguments hevc_encode_args(int crf) {
  return installed_encoders().hevc_encode_args(crf);
}

// A deferred future is computed by its first reader, while later ones wait.
VideoEncoders::VideoEncoders()
    : ffmpeg_encoder_list_(std::async(std::launch::deferred, list_ffmpeg_encoders)),
      h264_encoder_choice_(std::async(std::launch::deferred, [this] { return choose_h264_encoder(); })),
      hevc_encoder_choice_(std::async(std::launch::deferred, [this] { return choose_hevc_encoder(); })) {}

Arguments VideoEncoders::h264_encode_args(const H264Settings& settings) const {
  if (ffmpeg_has_encoder("libx264")) {
    return words("-c:v libx264 -preset {} -crf {} -g {} {}", settings.preset, settings.crf, settings.gop,
                 settings.live ? "-tune zerolatency" : "-profile:v high");
  }
  // Of the settings, the preset name is for libx264 alone; the hardware encoders get their own
  // speed options below.
  const HardwareRates rates = hardware_rates(settings);
  switch (h264_encoder_choice_.get()) {
    case Hardware::nvenc:
      return words("-c:v h264_nvenc -profile:v high -preset {} -rc vbr -cq {} -b:v {} -maxrate {} -g {}",
                   settings.live ? "p3" : "p5", rates.quality, rates.target, rates.peak, rates.gop);
    case Hardware::qsv:
      return words("-c:v h264_qsv -profile:v high -global_quality {} -maxrate {} -g {}", rates.quality, rates.peak,
                   rates.gop);
    case Hardware::amf:
      return h264_amf_args(settings, rates);
    // This is h264_mf: choose_h264_encoder never answers none.
    default:
      return words("-c:v h264_mf -rate_control pc_vbr -b:v {} -maxrate {} -g {} -scenario {}", rates.target, rates.peak,
                   rates.gop, settings.live ? "live_streaming" : "archive");
  }
}

Arguments VideoEncoders::hevc_encode_args(int crf) const {
  // The hvc1 tag is the one that Apple's players expect of HEVC in an MP4.
  if (ffmpeg_has_encoder("libx265")) return words("-c:v libx265 -preset fast -crf {} -tag:v hvc1", crf);
  const int quality = std::clamp(crf, 18, 34);
  const int quantiser = std::clamp(crf, 17, 35);
  switch (hevc_encoder_choice_.get()) {
    case Hardware::nvenc:
      // A bit rate of 0 leaves the rate to the -cq quality.
      return words("-c:v hevc_nvenc -preset p5 -rc vbr -cq {} -b:v 0 -g 120 -tag:v hvc1", quality);
    case Hardware::qsv:
      return words("-c:v hevc_qsv -global_quality {} -g 120 -tag:v hvc1", quality);
    case Hardware::amf:
      return words("-c:v hevc_amf -quality quality -rc cqp -qp_i {} -qp_p {} -g 120 -tag:v hvc1", quantiser + 3,
                   quantiser + 5);
    case Hardware::mf:
      // This scale runs the other way, higher being better: crf 20 gives 25 + 45 = 70, and crf 35
      // or above gives 25.
      return words("-c:v hevc_mf -rate_control quality -quality {} -tag:v hvc1",
                   25 + std::clamp(3 * (35 - crf), 0, 70));
    default:
      // This still prefers libx264, and goes on to the H.264 hardware choice only without it.
      return h264_encode_args({.crf = crf, .preset = "fast", .gop = 120});
  }
}

bool VideoEncoders::ffmpeg_has_encoder(std::string_view name) const {
  // A line holds the capability flags, the name and a description.
  return std::ranges::any_of(split(ffmpeg_encoder_list_.get(), "\n"), [&](std::string_view line) {
    const auto columns = split_words(line);
    // The whole name must match, or "libx264rgb" would pass for "libx264".
    return columns.size() >= 2 && columns[1] == name;
  });
}

// The list tells only what ffmpeg was built with, not whether this machine has the hardware or
// driver. So a short black clip, 0.1 s at 30 frames a second, is really encoded and thrown away.
bool VideoEncoders::probe_ffmpeg_encoder(const std::string& name, int frames) const {
  if (!ffmpeg_has_encoder(name)) return false;
  const auto run = try_ffmpeg(
      words("-v error -f lavfi -i color=c=black:s=256x144:d=0.1:r=30 -frames:v {} -c:v {} -pix_fmt yuv420p -f null -",
            frames, name));
  return run && run->exit_code == 0;
}

VideoEncoders::Hardware VideoEncoders::choose_h264_encoder() const {
  if (probe_ffmpeg_encoder("h264_nvenc", kH264TestFrames)) return Hardware::nvenc;
  if (probe_ffmpeg_encoder("h264_qsv", kH264TestFrames)) return Hardware::qsv;
  if (probe_ffmpeg_encoder("h264_amf", kH264TestFrames)) return Hardware::amf;
  // The last resort is not tested: the caller's own run reports what is wrong.
  return Hardware::mf;
}

// Unlike h264_mf, hevc_mf is tested, because there is still H.264 to fall back on.
VideoEncoders::Hardware VideoEncoders::choose_hevc_encoder() const {
  if (probe_ffmpeg_encoder("hevc_nvenc", kHevcTestFrames)) return Hardware::nvenc;
  if (probe_ffmpeg_encoder("hevc_qsv", kHevcTestFrames)) return Hardware::qsv;
  if (probe_ffmpeg_encoder("hevc_amf", kHevcTestFrames)) return Hardware::amf;
  if (probe_ffmpeg_encoder("hevc_mf", kHevcTestFrames)) return Hardware::mf;
  return Hardware::none;
}

}  // namespace grove
