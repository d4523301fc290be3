#pragma once

#include "ai/analysis_job.h"

namespace grove {

/// Stores the vectors of every photo and video that has none yet. An asset that cannot be read stays pending; a model
/// that cannot be used fails the pass.
void run_semantic_pass(const AnalysisJob& job);

}  // namespace grove
