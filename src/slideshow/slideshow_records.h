#pragma once

#include "base/json.h"
#include "media/classification.h"
#include "platform/files.h"

namespace grove {

/// Numbers outside their range are brought into it: see `RenderSettings`.
struct SlideshowExportRequest {
  /// In playing order. An id may repeat.
  std::vector<AssetId> asset_ids;
  std::string output_path;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t fps = 0;
  std::optional<std::uint8_t> crf;
  double slide_duration_sec = 0;
  /// "none", "fade", "crossfade" or "slide". Anything else cuts, and fades only at the ends of a run of photos.
  std::string transition;
  bool ken_burns = false;
  /// "skip" leaves videos out and "clip" cuts them to `video_clip_sec`; anything else keeps them whole.
  std::string video_mode;
  double video_clip_sec = 0;
  std::vector<std::string> music_paths;
  double music_volume = 0;
  /// The share of `music_volume` that remains under a video.
  double duck_volume = 0;
};
JSON_RECORD(SlideshowExportRequest, asset_ids, output_path, width, height, fps, crf, slide_duration_sec, transition,
            ken_burns, video_mode, video_clip_sec, music_paths, music_volume, duck_volume);

enum class SlideshowStatus { idle, rendering, muxing, done, cancelled, error };
JSON_ENUM(SlideshowStatus, idle, rendering, muxing, done, cancelled, error);

/// The running export, or how the last one ended.
struct SlideshowExportProgress {
  bool is_exporting = false;
  SlideshowStatus status = SlideshowStatus::idle;
  /// Counted from 1.
  std::uint64_t current_slide = 0;
  std::uint64_t total_slides = 0;
  double progress_pct = 0;
  std::optional<std::string> output_path;
  std::string message = "Bereit";
  std::optional<std::string> error;
};
JSON_RECORD(SlideshowExportProgress, is_exporting, status, current_slide, total_slides, progress_pct, output_path,
            message, error);

/// Where an original lies in its root, which it is read through: see `open_slide_file`.
struct SlideSource {
  Path root_folder;
  Path rel_path;
  /// Its device and inode as the catalog knows them; none where it does not.
  std::optional<FileIdentity> identity;
};

struct SlideshowSlide {
  /// The original, or a photo's HD preview.
  Path path;
  MediaType media_type = MediaType::image;
  std::optional<double> duration_sec;
  /// None for a preview, which is our own file.
  std::optional<SlideSource> source;
};

}  // namespace grove
