#pragma once

#include <atomic>
#include <memory>

#include "base/json.h"
#include "platform/open_folder.h"

namespace grove {

struct ConvertRequest {
  std::vector<AssetId> asset_ids;
  /// "remux_repair" copies the streams and "hevc_mp4" encodes HEVC; anything else encodes H.264.
  std::string preset;
  /// As `build_video_filter` takes it.
  std::string deinterlace;
  /// Otherwise the source goes to the trash and leaves the catalog.
  bool keep_original = true;
  /// Absent or blank: beside each source.
  std::optional<std::string> output_dir;
  /// The copy gets the source's modification time and capture time.
  bool preserve_timestamps = false;
  /// The copy gets the source's rating, favourite mark, colour label, pick flag and tags.
  bool copy_app_metadata = false;
};
JSON_RECORD(ConvertRequest, asset_ids, preset, deinterlace, keep_original, output_dir, preserve_timestamps,
            copy_app_metadata);

enum class ConvertStatus { queued, running, done, error, cancelled };
JSON_ENUM(ConvertStatus, queued, running, done, error, cancelled);

/// One job, as the page sees it.
struct ConvertProgress {
  std::string job_id;
  AssetId asset_id;
  std::string file_name;
  std::string preset;
  ConvertStatus status = ConvertStatus::queued;
  double progress_pct = 0;
  std::optional<Path> output_path;
  std::optional<std::string> error;
};
JSON_RECORD(ConvertProgress, job_id, asset_id, file_name, preset, status, progress_pct, output_path, error);

/// One job, as the converter sees it: one video with the choices of its request.
struct ConvertTask {
  std::string job_id;
  AssetId asset_id;
  std::string preset;
  std::string deinterlace;
  /// The folder that the user chose, held open from its check to the copy's name; none beside each source.
  std::shared_ptr<const OpenFolder> output_folder;
  bool keep_original = true;
  bool preserve_timestamps = false;
  bool copy_app_metadata = false;
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace grove
