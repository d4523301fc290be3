#pragma once

#include <sqlite3.h>

#include <string_view>
#include <vector>

#include "base/owned.h"

namespace grove {

/// An open SQLite database with the statements it has prepared lately, so that a statement in a loop is compiled once.
class StatementCache {
 public:
  using Database = Owned<sqlite3, sqlite3_close_v2>;

  explicit StatementCache(Database database);

  sqlite3* database() const { return database_.get(); }

  /// The statement is the borrower's alone until it is given back.
  sqlite3_stmt* borrow(std::string_view sql);
  void give_back(sqlite3_stmt* statement) noexcept;

  /// Throws the database's text for the call that has just failed.
  [[noreturn]] void fail_with_last_error() const;

 private:
  Database database_;
  /// The most recently used last.
  std::vector<Owned<sqlite3_stmt, sqlite3_finalize>> idle_;
};

}  // namespace grove
