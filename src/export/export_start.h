#pragma once

#include "base/events.h"
#include "db/connection.h"
#include "export/export_records.h"
#include "platform/mounts.h"

namespace grove {

/// The parts of the program that an export uses. They outlive its thread.
struct ExportServices {
  ExportState& state;
  /// Only read, and only while the export starts.
  Catalog& catalog;
  /// Where the roots' volumes are mounted now: another disk may have taken a volume's place.
  const MountTable& mounts;
  EventSink& events;
  JobThreads& jobs;
  const Path& data_folder;
};

/// Checks the request, claims the one export slot, prepares the target and starts the job. Answers its first progress
/// record. Assets whose files cannot be reached are left out. Any thread; it waits for the disk.
ExportProgress start_export(const ExportServices& services, const ExportRequest& request);

}  // namespace grove
