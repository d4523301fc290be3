/*
 * Runs the analysis in a background thread, one job at a time: the face pass first, then the
 * semantic one. A start checks the models, claims the progress record and only then spawns the
 * thread, which releases the record at its end. That record is shared with the passes and guarded
 * by its lock, while `control` carries pausing and cancelling to them.
 */
#include "ai/analysis_job.h"

#include "ai/faces/face_pass.h"
#include "ai/model_catalogue.h"
#include "ai/semantic_pass.h"
#include "db/own_connection.h"

namespace grove {
namespace {

constexpr std::chrono::milliseconds kPauseStep{200};

struct Passes {
  bool faces = false;
  bool semantic = false;
};

// Any other name selects neither pass, and its job ends without work.
Passes passes_of(std::string_view task) {
  return {.faces = task == "all" || task == "faces", .semantic = task == "all" || task == "semantic"};
}

void require_models(const Path& models_dir, Passes passes) {
  constexpr std::string_view kMissing = "ist noch nicht installiert. Bitte zuerst laden oder lokal importieren.";
  if (passes.faces && !is_ai_model_installed(models_dir, kFaceModels))
    fail("Das Gesichtserkennungs-Modell (OpenCV YuNet + SFace, 39 MB) {}", kMissing);
  if (passes.semantic && !is_ai_model_installed(models_dir, kSemanticModels))
    fail("Das semantische Such-Modell (SigLIP 2, 393 MB) {}", kMissing);
}

void mark_as_running(AiState& ai, const std::string& task) {
  const auto progress = ai.job_progress.lock();
  // Check and claim happen under one lock, so of two starts at once only one gets through.
  if (progress->is_running) fail("Eine KI-Analyse läuft bereits.");
  *progress = {
      .is_running = true, .task = task, .message = fmt::format("Initialisiere ONNX Runtime ({})…", kProviderOrder)};
  // Comes after the check, so that a refused start does not reset the control of the running job.
  ai.control.reset();
}

void mark_as_ended(AiState& ai, std::optional<std::string> error) {
  const auto progress = ai.job_progress.lock();
  progress->is_running = false;
  progress->is_paused = false;
  progress->error = std::move(error);
  // A failure outranks a cancellation when both have happened.
  if (progress->error) {
    progress->message = "KI-Analyse mit Fehler gestoppt.";
  } else if (ai.control.cancelled) {
    progress->message = "KI-Analyse abgebrochen (Fortschritt gespeichert).";
  } else {
    progress->message = fmt::format("KI-Analyse abgeschlossen ({} Dateien, {} Gesichter, {} Video-Szenen).",
                                    progress->processed, progress->faces_found, progress->keyframes_indexed);
  }
}

void run_passes(const AnalysisJob& job, Passes passes) {
  // A cancelled pass returns like a finished one, so the flag is asked again before the next.
  if (passes.faces && !job.ai.control.cancelled) run_face_recognition(job);
  if (passes.semantic && !job.ai.control.cancelled) run_semantic_pass(job);
}

void ai_analysis_thread(const AnalysisJob& job, Passes passes) {
  std::optional<std::string> error;
  try {
    // A failure becomes the record's error text here, so that `is_running` is still cleared below
    // and another job can start.
    run_passes(job, passes);
  } catch (const std::exception& cause) {
    error = cause.what();
  }
  mark_as_ended(job.ai, std::move(error));
  emit_ai_job_progress(job.events, job.ai);
  job.events.ai_status_updated();
  job.events.library_updated();
}

}  // namespace

bool AnalysisJob::may_go_on() const {
  return ai.control.wait_while_paused(kPauseStep);
}

std::vector<PendingAiAsset> AnalysisJob::read_pending(std::vector<PendingAiAsset> (&list)(CatalogConnection&)) const {
  CatalogConnection db = open_own_connection(catalog);
  return list(db);
}

AiJobProgress start_ai_indexing(const AnalysisJob& job, JobThreads& threads, const std::string& task) {
  const Passes passes = passes_of(task);
  // Must come before the claim: a failure after it would leave the record marked as running, with
  // no thread to end it.
  require_models(job.ai.models_dir, passes);
  mark_as_running(job.ai, task);
  // Taken before the thread exists, so the answer is the starting state.
  AiJobProgress fresh = emit_ai_job_progress(job.events, job.ai);
  threads.spawn("ai-analysis", job.ai.control, [job, passes] { ai_analysis_thread(job, passes); });
  return fresh;
}

AiJobProgress set_ai_paused(AiState& ai, EventSink& events, bool paused) {
  {
    // The block releases the lock before `emit_ai_job_progress` takes it again.
    const auto progress = ai.job_progress.lock();
    ai.control.paused = paused;
    progress->is_paused = paused;
    if (progress->is_running) progress->message = paused ? "KI-Analyse pausiert" : "KI-Analyse läuft…";
  }
  return emit_ai_job_progress(events, ai);
}

}  // namespace grove
