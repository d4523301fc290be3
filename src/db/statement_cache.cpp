/*
 * Lends out prepared statements by their exact SQL text and keeps up to 64 idle ones. A lent
 * statement leaves the idle list, so borrowing the same SQL twice at once yields two separate
 * statements.
 */
#include "db/statement_cache.h"

#include "base/failure.h"

namespace grove {
namespace {

constexpr std::size_t kCapacity = 64;

}  // namespace

StatementCache::StatementCache(Database database) : database_(std::move(database)) {
  // With this room reserved, `give_back`, which must not throw, has no need to allocate.
  idle_.reserve(kCapacity);
}

sqlite3_stmt* StatementCache::borrow(std::string_view sql) {
  for (auto idle = idle_.rbegin(); idle != idle_.rend(); ++idle) {
    if (sqlite3_sql(idle->get()) != sql) continue;
    sqlite3_stmt* statement = idle->release();
    // `std::next(idle).base()` is the forward iterator to the element that `idle` names.
    idle_.erase(std::next(idle).base());
    return statement;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(database(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
    fail_with_last_error();
  // SQLite reports success without a statement for blank text or a mere comment.
  if (!statement) throw std::logic_error("empty SQL statement");
  return statement;
}

void StatementCache::give_back(sqlite3_stmt* statement) noexcept {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (idle_.size() == kCapacity) idle_.erase(idle_.begin());
  idle_.emplace_back(statement);
}

void StatementCache::fail_with_last_error() const {
  throw Failure(sqlite3_errmsg(database()));
}

}  // namespace grove
