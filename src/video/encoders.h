#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <string_view>
#include <vector>

// The video encoder's share of an ffmpeg command line, from "-c:v" on, for every re-encode. The software encoders are
// preferred; an ffmpeg without them gets the first hardware encoder that passes a test. Any thread. Nothing here fails,
// but the first call waits for ffmpeg.

namespace grove {

struct H264Settings {
  /// Quality as a constant rate factor: lower is better.
  int crf = 20;
  /// For the software encoder.
  std::string preset = "fast";
  /// Frames from one keyframe to the next.
  std::uint32_t gop = 120;
  /// The result is watched while it is made.
  bool live = false;
  /// Whether a hardware encoder's bit rate follows `pixels`, the size of a frame, rather than suit full HD.
  bool scale_by_size = false;
  std::uint64_t pixels = 0;
};

std::vector<std::string> h264_encode_args(const H264Settings& settings);

/// Falls back to H.264 where no HEVC encoder works.
std::vector<std::string> hevc_encode_args(int crf);

/// What is behind the two functions, which share one for the whole process. It asks ffmpeg each thing once, when that
/// is first needed.
class VideoEncoders {
 public:
  VideoEncoders();
  VideoEncoders(const VideoEncoders&) = delete;

  std::vector<std::string> h264_encode_args(const H264Settings& settings) const;
  std::vector<std::string> hevc_encode_args(int crf) const;

 private:
  enum class Hardware { nvenc, qsv, amf, mf, none };

  bool ffmpeg_has_encoder(std::string_view name) const;
  bool probe_ffmpeg_encoder(const std::string& name, int frames) const;
  Hardware choose_h264_encoder() const;
  Hardware choose_hevc_encoder() const;

  std::shared_future<std::string> ffmpeg_encoder_list_;
  std::shared_future<Hardware> h264_encoder_choice_;
  std::shared_future<Hardware> hevc_encoder_choice_;
};

}  // namespace grove
