#pragma once

#include "db/roots.h"

namespace grove {

struct AppState;

// For commands and the set-up, outside the catalog's locks.

/// Indexes the roots with the current settings: now, or after those of the run that is going. Returns at once.
void start_indexing(AppState& app, std::vector<Root> roots);

/// Brings volumes and mirrors in line with what is mounted now. Answers whether anything changed.
bool sync_volumes(AppState& app);

/// Starts the one thread that applies what the watchers report.
void start_watcher_thread(AppState& app);

/// Makes the watchers match the roots, after a change to these or to their volumes.
void restart_file_watchers(AppState& app);

}  // namespace grove
