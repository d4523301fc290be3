#pragma once

#include "ai/ai_state.h"
#include "ai/model_catalogue.h"

namespace grove {

/// Starts fetching a model set in the background; its progress and its failure show in `AiState::downloads`. Fails for
/// an unknown id and while that set is being fetched.
void download_ai_model(AiState& ai, EventSink& events, JobThreads& threads, std::string_view model_id);

/// Fetches those of `files` that are not whole in the models folder, and tells `report` the percentage of them all. A
/// pinned file is whole only with the pin's size and digest, and a download of it that differs is refused. A file
/// takes its name only after every check. The first failure ends it.
void download_model_files(const Path& models_dir, std::span<const ModelFileSpec> files, const std::stop_token& stop,
                          const std::function<void(double)>& report);

}  // namespace grove
