#pragma once

#include <map>
#include <memory>

#include "ai/faces/known_persons.h"
#include "ai/onnx_session.h"
#include "base/events.h"
#include "base/jobs.h"
#include "db/connection.h"

namespace grove {

class Tokenizer;

/// The order in which `create_onnx_session` tries the hardware.
inline constexpr std::string_view kProviderOrder = "DirectML (GPU) → CPU Fallback";

/// How far the analysis job has come. `processed` and `total` belong to the current pass.
struct AiJobProgress {
  bool is_running = false;
  bool is_paused = false;
  std::string task = "idle";
  std::uint64_t processed = 0;
  std::uint64_t total = 0;
  std::uint64_t faces_found = 0;
  std::uint64_t keyframes_indexed = 0;
  std::string active_provider{kProviderOrder};
  std::string message = "Bereit";
  std::optional<std::string> error;
};
JSON_RECORD(AiJobProgress, is_running, is_paused, task, processed, total, faces_found, keyframes_indexed,
            active_provider, message, error);

struct ModelDownloadState {
  double progress_pct = 0;
  bool downloading = false;
  std::optional<std::string> error;
};

struct FaceSessions {
  OnnxSession detector;
  OnnxSession recogniser;
};

/// What the commands, the jobs and the downloads of the local AI share. No two of its locks are held together.
struct AiState {
  /// Creates the folder if it can.
  explicit AiState(Path models_folder);

  const Path models_dir;
  /// By the id of the model set, for those that were downloaded in this run.
  Guarded<std::map<std::string_view, ModelDownloadState>> downloads;

  Guarded<AiJobProgress> job_progress;
  JobControl control;

  /// Locked only by whoever holds the catalog's write lock.
  Guarded<KnownPersons> known_persons;
  /// Raised under the write lock after every change of persons, so that work on an older picture of them can tell.
  std::atomic<std::uint64_t> persons_generation = 0;
  std::atomic<bool> recluster_running = false;
  std::atomic<bool> recluster_pending = false;

  // Filled by the first command that needs them.
  Guarded<std::optional<FaceSessions>> face_sessions;
  Guarded<std::optional<OnnxSession>> text_session;
  Guarded<std::shared_ptr<const Tokenizer>> tokenizer;
  Guarded<std::optional<CatalogConnection>> ranking_connection;
};

// These may be called from any thread.

/// Has the next command load the model files anew.
void forget_loaded_models(AiState& ai);

/// Pushes the record as it is now, and answers what it pushed.
AiJobProgress emit_ai_job_progress(EventSink& events, const AiState& ai);

}  // namespace grove
