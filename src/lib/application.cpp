#include "lib/application.h"

#include <algorithm>

#include "commands/app_state.h"
#include "commands/dispatcher.h"
#include "commands/groups.h"
#include "commands/indexing_commands.h"
#include "db/cache_paths.h"
#include "db/search_index.h"
#include "indexing/orphan_sweep.h"
#include "lib/data_folder.h"
#include "media/decode.h"
#include "organise/edited_copy.h"
#include "organise/move_journal.h"
#include "platform/environment.h"
#include "platform/folder_walk.h"
#include "platform/pending_file.h"
#include "platform/process.h"

namespace grove {
namespace {

constexpr int kFatalExitCode = 101;

/// A run that died leaves its unfinished files behind. Those among the previews and faces go with the orphan sweep,
/// which lists them anyway.
void remove_abandoned_data_files(const DataPaths& paths) {
  std::vector<Path> swept{paths.cache / kFacesFolder};
  for (const std::string_view folder : kAssetCacheFolders) swept.push_back(paths.cache / folder);
  walk_folder(paths.data_dir, [&](const Path& path, FileKind kind) {
    if (std::ranges::count(swept, path) > 0) return WalkStep::skip;
    if (kind == FileKind::regular) remove_if_abandoned(path);
    return WalkStep::go_on;
  });
}

std::unique_ptr<AppState> start_up(const DataPaths& paths, EventSink& events, WindowHost& window, JobThreads& jobs,
                                   const MountTable& mounts) {
  prepare_data_folder(paths.data_dir);
  CatalogConnection write =
      with_prefix("Konnte SQLite-Datenbank nicht öffnen: ", [&] { return open_catalog(paths.catalog, paths.cache); });
  remove_abandoned_data_files(paths);
  start_orphan_cache_sweep(write, jobs);
  CatalogConnection read = with_prefix("Konnte SQLite Read-Verbindung nicht öffnen: ",
                                       [&] { return open_read_connection(paths.catalog, paths.cache); });

  auto app = std::make_unique<AppState>(paths, events, window, jobs, mounts, std::move(write), std::move(read));
  ignoring_failure([&] { sync_volumes(*app); });
  start_watcher_thread(*app);
  return app;
}

std::vector<Root> roots_never_indexed(CatalogConnection& db) {
  std::vector<Root> roots = ignoring_failure([&] { return list_root_folders(db); }).value_or(std::vector<Root>());
  std::erase_if(roots, [](const Root& root) { return !root.is_online || root.last_scanned_at; });
  return roots;
}

void take_up_work(AppState& app) {
  apply_theme(app.window, app.settings.get().theme);
  // Before anything is scanned, and without a wait for the window.
  ignoring_failure([&] { index_search_prefixes(*app.catalog_write.lock()); });
  ignoring_failure([&] { finish_interrupted_moves(app.catalog_write, app.mounts); });
  ignoring_failure([&] { finish_interrupted_copies(app.catalog_write, app.mounts); });
  // After the moves, so that each sidecar is written beside its photo.
  ignoring_failure([&] { app.sidecars.take_up_waiting(); });
  restart_file_watchers(app);
  std::vector<Root> roots = roots_never_indexed(*app.catalog_write.lock());
  start_indexing(app, std::move(roots));
}

}  // namespace

Application::Application(const Path& data_folder, EventSink& events, WindowHost& window, const MountTable& mounts)
    : jobs_(std::make_unique<JobThreads>()),
      state_(start_up(DataPaths{data_folder}, events, window, *jobs_, mounts)),
      dispatcher_(std::make_unique<Dispatcher>(*state_, all_commands())) {}

Application::~Application() {
  // Commands start jobs, and both use the state.
  dispatcher_.reset();
  jobs_->stop_and_join();
}

void Application::setup_app() {
  dispatcher_->run_in_order([&app = *state_] {
    try {
      take_up_work(app);
    } catch (const std::exception& error) {
      log_warning(error.what());
    }
  });
}

void Application::dispatch_command(std::string name, std::string arguments_json, Responder respond) {
  dispatcher_->dispatch_command(std::move(name), std::move(arguments_json), std::move(respond));
}

void Application::begin_closing() {
  dispatcher_->cancel_waiting_tasks();
  // In this order a job knows that it is cancelled before it sees its tool die, and tries no fallback.
  jobs_->request_stop();
  end_child_processes();
}

int run_as_main(const std::function<void()>& run) {
  prepare_process();
  prepare_image_libraries();
  try {
    run();
    return 0;
  } catch (const std::exception& error) {
    log_warning(error.what());
    return kFatalExitCode;
  }
}

}  // namespace grove
