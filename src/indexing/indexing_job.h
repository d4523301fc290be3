#pragma once

#include "indexing/root_scan.h"

namespace grove {

/// Starts a run over the roots, in their order, or adds those that are not waiting yet to the run that is going. An
/// empty list starts nothing. Returns at once. Any thread.
void start_indexing(const ScanContext& context, JobThreads& jobs, std::vector<Root> roots);

}  // namespace grove
