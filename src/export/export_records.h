#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/jobs.h"
#include "base/json.h"
#include "base/time.h"
#include "platform/files.h"

namespace grove {

struct ExportRequest {
  /// In the order of the export; an id given twice is exported twice.
  std::vector<AssetId> asset_ids;
  /// For photos: "original", "png" or "webp". Anything else means JPEG.
  std::string format;
  /// A folder or the path of an archive. A mail export ignores it.
  std::string output_dir;
  /// The longest side of photos and videos. 0 is the same as none.
  std::optional<std::uint32_t> max_edge;
  std::uint8_t quality = 0;
  /// Either of the two removes all metadata.
  bool strip_gps = false;
  bool strip_exif = false;
  /// "date_prefix" puts the capture date before each name.
  std::string filename_pattern;
  /// Counts only with two or more files.
  bool as_zip = true;
  bool open_in_email = false;

  bool strips() const { return strip_gps || strip_exif; }
  bool limits_size() const { return max_edge.value_or(0) > 0; }
};
JSON_RECORD(ExportRequest, asset_ids, format, output_dir, max_edge, quality, strip_gps, strip_exif, filename_pattern,
            (as_zip, .defaulted = true), (open_in_email, .defaulted = true));

enum class ExportStatus { idle, running, done, error, cancelled };
JSON_ENUM(ExportStatus, idle, running, done, error, cancelled);

struct ExportProgress {
  /// An export holds the one slot.
  bool is_exporting = false;
  ExportStatus status = ExportStatus::idle;
  /// The files handled so far, be it in vain.
  std::uint64_t current = 0;
  std::uint64_t total = 0;
  std::uint64_t exported_ok = 0;
  std::uint64_t failed = 0;
  std::optional<Path> output_dir;
  /// The archive, or the last file written.
  std::optional<Path> output_path;
  std::string message = "Bereit";
  std::optional<std::string> error;
};
JSON_RECORD(ExportProgress, is_exporting, status, current, total, exported_ok, failed, output_dir, output_path, message,
            error);

/// What the commands share with the export's thread.
struct ExportState {
  Guarded<ExportProgress> progress;
  JobControl control;
};

/// One file to export.
struct ExportItem {
  /// Where the catalog has it: for its name, since it is read only through its root's folder.
  Path path;
  std::string media_type;
  /// 0 or less when unknown.
  Epoch taken_at_epoch = 0;
  /// The folder of its root, and where it lies below that.
  Path root_folder;
  Path rel_path;
  /// Its device and inode as the catalog knows them; none where it does not.
  std::optional<FileIdentity> identity;
};

}  // namespace grove
