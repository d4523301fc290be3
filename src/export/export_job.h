#pragma once

#include <functional>

#include "base/events.h"
#include "export/export_records.h"
#include "export/export_target.h"

namespace grove {

inline constexpr std::string_view kExportProgressEvent = "export-progress";

/// All that the export's thread needs. It never touches the catalog.
struct ExportJob {
  ExportState& state;
  EventSink& events;
  ExportRequest request;
  std::vector<ExportItem> items;
  ExportTarget target;
  /// What the clean-up of our unfinished files in the target folder spares: it may lie in a root.
  std::function<bool(const FileStatus&)> spare;
};

/// Makes this the state's record, and tells the page.
void push_export_progress(const ExportJob& job, const ExportProgress& progress);

/// Exports the items in their order, and pushes the progress after each. A file that fails is only counted. A mail
/// export ends in the mail program. However the job ends, its last push frees the slot, and no unfinished file is left.
void run_export_job(const ExportJob& job);

}  // namespace grove
