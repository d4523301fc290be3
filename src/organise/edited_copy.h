#pragma once

#include "base/events.h"
#include "db/connection.h"
#include "media/image_adjustments.h"
#include "platform/mounts.h"

namespace grove {

struct SaveCropRequest {
  AssetId asset_id;
  /// In fractions of the straightened photo.
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  /// "alongside", or anything else for `output_path`.
  std::string mode;
  /// "png", or anything else for JPEG.
  std::optional<std::string> format;
  std::optional<std::string> output_path;
  std::optional<ImageAdjustments> adjustments;
};
JSON_RECORD(SaveCropRequest, asset_id, x, y, width, height, mode, format, output_path,
            (adjustments, .defaulted = true));

struct SaveCropResult {
  Path output_path;
  std::string file_name;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  /// Only a copy beside its original is catalogued.
  std::optional<AssetId> asset_id;
};
JSON_RECORD(SaveCropResult, output_path, file_name, width, height, asset_id);

/// Saves a cropped and adjusted copy of a photo, and never touches the photo itself. Beside it, the copy takes the
/// first free name "<stem>_crop_<n>" or "<stem>_edit_<n>", and enters the library with the original's date, camera and
/// place. At a chosen path it replaces any other file there. The photo is read, and the copy beside it written, through
/// its folder as it was reached from the root's: a photo that is not the file the catalog knows is refused. Locks
/// `catalog` only briefly. Any thread.
SaveCropResult save_image_crop(Catalog& catalog, const MountTable& mounts, EventSink& events, const Path& data_folder,
                               const SaveCropRequest& request);

/// Catalogues each copy beside its original that had taken its name when the program died before its row was
/// written, as the save would have. A copy on a drive that is away waits for a later start. Call it at start-up,
/// before any scan.
void finish_interrupted_copies(Catalog& catalog, const MountTable& mounts);

}  // namespace grove
