#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/guarded.h"
#include "db/statement.h"
#include "platform/paths.h"

namespace grove {

class Checkpointer;
class MapPoints;
class MatchMemory;
class TermMemory;

/// An open connection to the catalog, for one thread at a time. Values reach SQL only as parameters: ?1, ?2 and so on.
/// Failures carry the database's own text.
class CatalogConnection {
 public:
  /// Opens the bare file. Use `open_catalog` or `open_read_connection`, which also set it up.
  CatalogConnection(Path catalog_path, Path cache_folder);
  CatalogConnection(CatalogConnection&&) noexcept;
  ~CatalogConnection();

  const Path& catalog_path() const { return catalog_path_; }
  const Path& cache_folder() const { return cache_folder_; }

  /// Runs several statements without parameters.
  void execute_batch(const std::string& sql);

  /// Runs one statement. For an INSERT, UPDATE or DELETE, answers how many rows it changed.
  std::int64_t execute(std::string_view sql, const SqlParameters& parameters = {});

  /// Runs an INSERT and answers the id of the new row.
  template <class RowId>
  RowId insert(std::string_view sql, const SqlParameters& parameters) {
    execute(sql, parameters);
    return RowId(last_inserted_id());
  }

  /// For walking rows by hand: `while (rows.step()) rows.get<T>(0)`. Preparing the same text again is cheap.
  Statement prepare(std::string_view sql, const SqlParameters& parameters = {}) {
    return {*statements_, sql, parameters};
  }

  /// What `read` makes of the first row; none without a row.
  template <class Read>
  auto query_row(std::string_view sql, const SqlParameters& parameters, Read&& read)
      -> std::optional<std::invoke_result_t<Read, const Row&>> {
    Statement rows = prepare(sql, parameters);
    if (!rows.step()) return std::nullopt;
    return read(rows);
  }

  /// What `read` makes of every row. A row that it cannot read is skipped; a failing statement fails the whole list.
  template <class Read>
  auto query_rows(std::string_view sql, const SqlParameters& parameters, Read&& read) {
    std::vector<std::invoke_result_t<Read, const Row&>> results;
    for (Statement rows = prepare(sql, parameters); rows.step();) {
      try {
        results.push_back(read(rows));
      } catch (const ColumnFailure&) {
        continue;
      }
    }
    return results;
  }

  /// The first column of the first row.
  template <class T>
  std::optional<T> query_value(std::string_view sql, const SqlParameters& parameters = {}) {
    return query_row(sql, parameters, [](const Row& row) { return row.get<T>(0); });
  }

  /// The first column of every row.
  template <class T>
  std::vector<T> query_values(std::string_view sql, const SqlParameters& parameters = {}) {
    return query_rows(sql, parameters, [](const Row& row) { return row.get<T>(0); });
  }

  MatchMemory& match_memory() { return *match_memory_; }
  MapPoints& map_points() { return *map_points_; }
  TermMemory& term_memory() { return *term_memory_; }

  /// Runs `read` on a connection of its own that only reads, on a thread of its own, beside this one's work: both are
  /// made at first use and kept, since a new thread reads its first milliseconds at half the speed. The caller waits
  /// for the answer before what `read` refers to ends, even where it fails itself.
  std::future<void> read_beside(std::function<void(CatalogConnection&)> read);

  bool in_transaction() const;

  /// From now on, the log of this write connection's commits is copied into the catalog's file on a thread of its own.
  void copy_log_aside();

 private:
  std::int64_t last_inserted_id() const;

  Path catalog_path_;
  Path cache_folder_;
  std::unique_ptr<StatementCache> statements_;
  std::unique_ptr<MatchMemory> match_memory_;
  std::unique_ptr<MapPoints> map_points_;
  std::unique_ptr<TermMemory> term_memory_;
  struct Beside;
  /// Ends before the connection closes.
  std::unique_ptr<Beside> beside_;
  /// Ends before the connection closes.
  std::unique_ptr<Checkpointer> checkpointer_;
};

/// Counts the commits of other connections, and the rows that this one has changed: what was read at one version is
/// still true while the version stays. None inside a transaction, whose rollback would change what was read and leave
/// the version as it is.
using CatalogVersion = std::pair<std::int64_t, std::int64_t>;
std::optional<CatalogVersion> catalog_version(CatalogConnection& db);

/// A connection that threads share. Hold the lock for all statements that belong together, and never two at once.
using Catalog = Guarded<CatalogConnection>;

/// Opens the write connection. Creates the folders and the schema, or brings an older file up to date.
CatalogConnection open_catalog(const Path& catalog_path, const Path& cache_folder);

/// Opens a connection that refuses every change and reads while another writes. `open_catalog` must have run.
CatalogConnection open_read_connection(const Path& catalog_path, const Path& cache_folder);

}  // namespace grove
