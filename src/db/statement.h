#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/failure.h"
#include "base/ids.h"
#include "base/optional.h"

struct sqlite3_stmt;

namespace grove {

/// Bytes that belong to someone else: to the caller when bound, to the statement until its next step when read.
using Blob = std::span<const std::byte>;

/// A value for a statement's parameter.
struct SqlValue {
  SqlValue(std::nullopt_t) {}
  SqlValue(std::integral auto integer) : data(static_cast<std::int64_t>(integer)) {}
  SqlValue(double real) : data(real) {}
  SqlValue(std::string text) : data(std::move(text)) {}
  SqlValue(std::string_view text) : data(std::string(text)) {}
  SqlValue(const char* text) : data(std::string(text)) {}
  SqlValue(Blob blob) : data(blob) {}
  template <class Table>
  SqlValue(Id<Table> id) : data(id.value) {}
  template <class T>
  SqlValue(const std::optional<T>& value) : SqlValue(value ? SqlValue(*value) : SqlValue(std::nullopt)) {}

  std::variant<std::monostate, std::int64_t, double, std::string, Blob> data;
};

/// The values of ?1, ?2 and so on.
using SqlParameters = std::vector<SqlValue>;

/// A column does not hold what its reader expects. It spoils that row, not the statement.
class ColumnFailure : public Failure {
 public:
  using Failure::Failure;
};

/// The row on which a statement stands.
class Row {
 public:
  /// Reads a flag, a number, an id, a text, a `Blob`, or an optional of one. Fails with a `ColumnFailure` for another
  /// type, an unexpected NULL, an integer out of range or a text that is not UTF-8.
  template <class T>
  T get(int column) const {
    if constexpr (kIsOptional<T>) {
      return is_null(column) ? T() : T(get<typename T::value_type>(column));
    } else if constexpr (kIsId<T>) {
      return T(integer(column));
    } else if constexpr (std::same_as<T, bool>) {
      return integer(column) != 0;
    } else if constexpr (std::integral<T>) {
      const std::int64_t value = integer(column);
      if (!std::in_range<T>(value)) refuse(column, "Integer out of range");
      return static_cast<T>(value);
    } else if constexpr (std::floating_point<T>) {
      return static_cast<T>(real(column));
    } else if constexpr (std::same_as<T, Blob>) {
      return blob(column);
    } else {
      return T(text(column));
    }
  }

  /// Reads consecutive columns, from `first` on, into variables.
  template <class... Fields>
  void read_into(int first, Fields&... fields) const {
    ((fields = get<Fields>(first++)), ...);
  }

 protected:
  explicit Row(sqlite3_stmt* handle) : handle_(handle) {}

  sqlite3_stmt* handle_;

 private:
  bool is_null(int column) const;
  std::int64_t integer(int column) const;
  double real(int column) const;
  std::string_view text(int column) const;
  Blob blob(int column) const;
  void expect_type(int column, int type) const;
  [[noreturn]] void refuse(int column, std::string_view problem) const;
};

class StatementCache;

/// A prepared statement with its parameters bound, on loan from its connection. Keep it only while the connection is
/// locked. Failures carry the database's own text.
class Statement : public Row {
 public:
  Statement(StatementCache& cache, std::string_view sql, const SqlParameters& parameters);
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  /// Moves to the next row. False after the last.
  bool step();

 private:
  Statement(StatementCache& cache, std::string_view sql);
  void bind(int index, const SqlValue& value);

  StatementCache& cache_;
};

}  // namespace grove
