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

/// Opens the item's file through its root's folder, held open: beneath it, through no link, and only where it is the
/// file that the catalog knows. So nothing that another program has put in its place or on its way since the scan is
/// exported, be it a link, a folder swapped for one or a disk mounted over a folder. Every read of a file for an export
/// goes through this. Fails otherwise. Any thread.
Descriptor open_export_source(const ExportItem& item);

/// The bytes of the item's photo in the request's format and size: upright, and without any metadata.
std::string encode_photo(const ExportItem& item, const ExportRequest& request);

/// Compresses the item's video if the request limits its size, and otherwise strips it, which may take a compression
/// too. `name` chooses the container. A failure leaves `output` for the caller to remove.
void convert_video(const ExportItem& item, const Path& output, const ExportName& name, const ExportRequest& request,
                   const std::atomic<bool>& cancelled);

}  // namespace grove
