#pragma once

#include "ai/ai_state.h"

namespace grove {

/// Copies the catalogue's files that lie in `folder` into the models folder, and answers how many. Each copy takes its
/// place only once it has loaded as the program needs it (`check_model_interface`). The first file that fails ends
/// it, and leaves the installed file as it was.
std::size_t import_ai_models_from_dir(AiState& ai, EventSink& events, const Path& folder);

}  // namespace grove
