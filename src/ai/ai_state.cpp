#include "ai/ai_state.h"

#include "base/failure.h"
#include "platform/files.h"

namespace grove {

AiState::AiState(Path models_folder) : models_dir(std::move(models_folder)) {
  // A download or an import tries again, and has someone to tell.
  ignoring_failure([&] { create_folders(models_dir, Readers::owner); });
}

void forget_loaded_models(AiState& ai) {
  ai.face_sessions.lock()->reset();
  ai.text_session.lock()->reset();
  ai.tokenizer.lock()->reset();
}

AiJobProgress emit_ai_job_progress(EventSink& events, const AiState& ai) {
  // Under the lock, so that an older state can never reach the page after a newer one.
  const auto progress = ai.job_progress.lock();
  events.emit("ai-job-progress", *progress);
  return *progress;
}

}  // namespace grove
