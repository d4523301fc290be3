#pragma once

#include <atomic>

#include "export/file_names.h"

// What becomes of one file, whether it is bound for a folder or for an archive.

namespace grove {

enum class Treatment {
  /// Byte for byte, with all its metadata.
  copy,
  /// By `encode_photo`.
  encode_photo,
  /// By `convert_video`.
  convert_video,
};

struct ExportPlan {
  Treatment treatment = Treatment::copy;
  /// With the extension of the result.
  ExportName name;
};

ExportPlan plan_export(const ExportItem& item, const ExportRequest& request);

/// The bytes of the photo in the request's format and size: upright, and without any metadata.
std::string encode_photo(const Path& source, const ExportRequest& request);

/// Compresses the video if the request limits its size, and otherwise strips it, which may take a compression too.
/// `name` chooses the container. A failure leaves `output` for the caller to remove.
void convert_video(const Path& source, const Path& output, const ExportName& name, const ExportRequest& request,
                   const std::atomic<bool>& cancelled);

}  // namespace grove
