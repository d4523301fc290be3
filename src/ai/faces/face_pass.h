#pragma once

#include "ai/analysis_job.h"

namespace grove {

/// Finds and stores the faces of every photo that has no face analysis yet. A few threads load the photos; the calling
/// one runs the models and writes. A photo that cannot be read or stored stays pending.
void run_face_recognition(const AnalysisJob& job);

}  // namespace grove
