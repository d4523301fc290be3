/*
 * Runs SQL through handles borrowed from a `StatementCache`: a `Statement` binds its values on
 * construction, moves from row to row with `step`, and returns the handle when destroyed.
 * `Row::get` picks one of the typed readers here, which check a column's type before they read it,
 * so SQLite's silent conversions don't hide a wrong value. A bad column throws a `ColumnFailure`,
 * while a failed bind or step throws SQLite's own message.
 */
#include "db/statement.h"

#include "base/text.h"
#include "db/statement_cache.h"

namespace grove {

bool Row::is_null(int column) const {
  return sqlite3_column_type(handle_, column) == SQLITE_NULL;
}

std::int64_t Row::integer(int column) const {
  expect_type(column, SQLITE_INTEGER);
  return sqlite3_column_int64(handle_, column);
}

double Row::real(int column) const {
  // A whole number such as 3 may be stored as an integer, so that type passes as well.
  if (sqlite3_column_type(handle_, column) != SQLITE_INTEGER) expect_type(column, SQLITE_FLOAT);
  return sqlite3_column_double(handle_, column);
}

std::string_view Row::text(int column) const {
  expect_type(column, SQLITE_TEXT);
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(handle_, column));
  // The length is asked for after the text, so it is the size in bytes of the UTF-8 form. The view
  // points into SQLite's memory and ends with the next step.
  const std::string_view value(bytes, sqlite3_column_bytes(handle_, column));
  if (!is_valid_utf8(value)) refuse(column, "Invalid text");
  return value;
}

Blob Row::blob(int column) const {
  expect_type(column, SQLITE_BLOB);
  const auto* bytes = static_cast<const std::byte*>(sqlite3_column_blob(handle_, column));
  // SQLite answers a null pointer for an empty blob, which with size 0 still makes a valid empty
  // span.
  return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(handle_, column))};
}

void Row::expect_type(int column, int type) const {
  // Has to run before the value is fetched, because a conversion by SQLite leaves the reported
  // type undefined.
  if (sqlite3_column_type(handle_, column) != type) refuse(column, "Invalid column type");
}

void Row::refuse(int column, std::string_view problem) const {
  const char* name = sqlite3_column_name(handle_, column);
  throw ColumnFailure(fmt::format("{} at index: {}, name: {}", problem, column, name ? name : "?"));
}

Statement::Statement(StatementCache& cache, std::string_view sql) : Row(cache.borrow(sql)), cache_(cache) {}

// Delegating makes the destructor give the statement back even when binding fails.
Statement::Statement(StatementCache& cache, std::string_view sql, const SqlParameters& parameters)
    : Statement(cache, sql) {
  // SQLite numbers parameters from 1, so the first value goes to ?1.
  int index = 0;
  for (const SqlValue& value : parameters) bind(++index, value);
}

Statement::~Statement() {
  cache_.give_back(handle_);
}

bool Statement::step() {
  const int result = sqlite3_step(handle_);
  if (result != SQLITE_ROW && result != SQLITE_DONE) cache_.fail_with_last_error();
  return result == SQLITE_ROW;
}

void Statement::bind(int index, const SqlValue& value) {
  // An SQL NULL matches no branch below and binds nothing. The parameter is NULL already, since
  // `give_back` clears the bindings before a statement is lent again.
  int result = SQLITE_OK;
  if (const auto* number = std::get_if<std::int64_t>(&value.data)) {
    result = sqlite3_bind_int64(handle_, index, *number);
  } else if (const auto* fraction = std::get_if<double>(&value.data)) {
    result = sqlite3_bind_double(handle_, index, *fraction);
  } else if (const auto* string = std::get_if<std::string>(&value.data)) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the parameters may be gone by the first
    // step.
    result = sqlite3_bind_text64(handle_, index, string->data(), string->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  } else if (const auto* bytes = std::get_if<Blob>(&value.data)) {
    // A null pointer would bind NULL instead of an empty blob.
    result = bytes->empty() ? sqlite3_bind_zeroblob(handle_, index, 0)
                            : sqlite3_bind_blob64(handle_, index, bytes->data(), bytes->size(), SQLITE_TRANSIENT);
  }
  if (result != SQLITE_OK) cache_.fail_with_last_error();
}

}  // namespace grove
