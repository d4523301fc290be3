/*
 * Registers the commands for model files, analysis and semantic search. Each handler passes the
 * parts of `AppState` it needs to the functions that do the work. The choice of `query`, `quick`,
 * `task` or `heavy` sets how a command is run, so a slow handler must not be registered as quick.
 * The listed argument names match the handler's parameters after `app`, in order.
 */
#include "ai/ai_status.h"
#include "ai/analysis_job.h"
#include "ai/model_download.h"
#include "ai/model_import.h"
#include "ai/semantic_search.h"
#include "commands/app_state.h"
#include "commands/groups.h"

namespace grove {

void add_ai_commands(CommandTable& table) {
  // It counts what the analysis has done, over every asset, and looks at the model files.
  table.query("get_ai_status", {}, [](AppState& app) {
    CatalogConnection db = app.open_reader();
    return get_ai_status(app.ai, db);
  });

  table.quick("download_ai_model", {"modelId"},
              [](AppState& app, const std::string& id) { download_ai_model(app.ai, app.events, app.jobs, id); });

  // Hundreds of megabytes: the quick commands must not wait behind them.
  table.task("import_ai_models_from_dir", {"dir"},
             [](AppState& app, const Path& folder) { return import_ai_models_from_dir(app.ai, app.events, folder); });

  table.quick("start_ai_indexing", {"task"}, [](AppState& app, const std::string& task) {
    return start_ai_indexing({app.ai, app.catalog_write, app.events}, app.jobs, task);
  });

  table.quick("set_ai_paused", {"paused"},
              [](AppState& app, bool paused) { return set_ai_paused(app.ai, app.events, paused); });

  // Only sets a flag and returns, without waiting for a running job to end.
  table.quick("cancel_ai_indexing", {}, [](AppState& app) { app.ai.control.cancelled = true; });

  table.quick("get_ai_job_progress", {}, [](AppState& app) { return app.ai.job_progress.copy(); });

  const auto search = [](AppState& app, const std::string& query, std::optional<Count> top_k) {
    // Without `topK` the search falls back to `kDefaultHitCount`.
    return semantic_search(app.ai, app.catalog_read, query, top_k ? top_k->value : kDefaultHitCount);
  };
  table.heavy("semantic_search", {"query", "topK"}, search).on_fault("");
}

}  // namespace grove
