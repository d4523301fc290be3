#pragma once

#include "db/connection.h"
#include "platform/mounts.h"
#include "slideshow/export_state.h"

namespace grove {

/// Checks the target, lists the slides and starts rendering them on a thread of `threads`. Answers the first progress
/// record. Assets that are unknown or cannot be reached are left out, as are those whose root's volume is not mounted
/// where the catalog expects it. Fails while another export runs.
SlideshowExportProgress start_slideshow_export(const SlideshowJob& job, JobThreads& threads, Catalog& catalog,
                                               const MountTable& mounts, const Path& data_folder,
                                               const SlideshowExportRequest& request);

}  // namespace grove
