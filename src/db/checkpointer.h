#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "db/connection.h"

struct sqlite3;

namespace grove {

/// Copies the log of the catalog into its file on a thread of its own, through a connection of its own, so that no
/// commit waits for the copy and its syncs. The write connection wakes it after a commit that leaves the log long, and
/// waits for it only where the log has grown far beyond that.
class Checkpointer {
 public:
  /// Watches the commits of `writer`, the write connection to the catalog at `catalog_path`.
  Checkpointer(sqlite3* writer, const Path& catalog_path, const Path& cache_folder);
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;
  /// Stops watching and ends the thread, after the copy that it may be making.
  ~Checkpointer();

 private:
  static int on_commit(void* self, sqlite3* writer, const char* database, int log_pages);
  void ask_for_copy(bool wait);
  void copy_until_stopped(const std::stop_token& stop);

  sqlite3* writer_;
  CatalogConnection connection_;
  std::mutex mutex_;
  std::condition_variable_any asked_;
  std::condition_variable_any copied_;
  /// The number of asks so far, and that of the last ask before the latest copy that has ended began.
  std::uint64_t asked_for_ = 0;
  std::uint64_t ended_ = 0;
  bool stopping_ = false;
  std::jthread thread_;
};

}  // namespace grove
