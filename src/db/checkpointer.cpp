#include "db/checkpointer.h"

#include <sqlite3.h>

namespace grove {
namespace {

/// SQLite's own mark for a copy: about 4 MB of log.
constexpr int kCopyFrom = 1'000;
/// Where a writer outruns the copies, it waits for one, so that the log stays short for readers and on the disk.
constexpr int kWaitFrom = 16'000;

}  // namespace

Checkpointer::Checkpointer(sqlite3* writer, const Path& catalog_path, const Path& cache_folder)
    : writer_(writer), connection_(catalog_path, cache_folder) {
  connection_.execute_batch("PRAGMA synchronous = NORMAL; PRAGMA busy_timeout = 5000;");
  thread_ = std::jthread([this](const std::stop_token& stop) { copy_until_stopped(stop); });
  // Takes the place of SQLite's automatic copy, which would run on the committing thread.
  sqlite3_wal_hook(writer_, &Checkpointer::on_commit, this);
}

Checkpointer::~Checkpointer() {
  sqlite3_wal_hook(writer_, nullptr, nullptr);
  {
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
  }
  thread_.request_stop();
  thread_.join();
}

int Checkpointer::on_commit(void* self, sqlite3*, const char*, int log_pages) {
  if (log_pages >= kCopyFrom) static_cast<Checkpointer*>(self)->ask_for_copy(log_pages >= kWaitFrom);
  return SQLITE_OK;
}

void Checkpointer::ask_for_copy(bool wait) {
  std::unique_lock lock(mutex_);
  const std::uint64_t copy = ++asked_for_;
  asked_.notify_one();
  if (wait) copied_.wait(lock, [&] { return ended_ >= copy || stopping_; });
}

void Checkpointer::copy_until_stopped(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  while (asked_.wait(lock, stop, [&] { return asked_for_ > ended_; })) {
    const std::uint64_t covered = asked_for_;
    lock.unlock();
    // A passive copy takes no lock from the writer or the readers; it stops at the oldest snapshot still read, and
    // the log starts anew at the next commit once all of it is in the file. What it cannot copy now, the next one does.
    ignoring_failure([&] { connection_.execute_batch("PRAGMA wal_checkpoint(PASSIVE)"); });
    lock.lock();
    ended_ = covered;
    copied_.notify_all();
  }
}

}  // namespace grove
