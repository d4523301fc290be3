#include "db/transaction.h"

#include <atomic>

namespace grove {

Transaction::Transaction(CatalogConnection& db) : db_(db) {
  if (!db.in_transaction()) {
    with_prefix("BEGIN Fehler: ", [&] { db.execute("BEGIN IMMEDIATE;"); });
    return;
  }
  static std::atomic<std::uint64_t> counter = 1;
  savepoint_ = fmt::format("sp_{}", counter++);
  with_prefix("SAVEPOINT Fehler: ", [&] { db.execute_batch(fmt::format("SAVEPOINT {};", savepoint_)); });
}

// Also after a failed COMMIT: left open, the transaction would swallow all later work as savepoints that are reported
// as saved and never reach the disk.
Transaction::~Transaction() {
  if (committed_) return;
  ignoring_failure([&] {
    db_.execute_batch(savepoint_.empty()
                          ? "ROLLBACK;"
                          : fmt::format("ROLLBACK TO SAVEPOINT {0}; RELEASE SAVEPOINT {0};", savepoint_));
  });
}

void Transaction::commit() {
  if (savepoint_.empty()) {
    with_prefix("COMMIT Fehler: ", [&] { db_.execute("COMMIT;"); });
  } else {
    with_prefix("RELEASE SAVEPOINT Fehler: ",
                [&] { db_.execute_batch(fmt::format("RELEASE SAVEPOINT {};", savepoint_)); });
  }
  committed_ = true;
}

}  // namespace grove
