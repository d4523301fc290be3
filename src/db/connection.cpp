#include "db/connection.h"

#include <fcntl.h>

#include "base/worker_pool.h"
#include "db/capture_clock.h"
#include "db/checkpointer.h"
#include "db/face_repair.h"
#include "db/map_points.h"
#include "db/match_memory.h"
#include "db/schema.h"
#include "db/search_index.h"
#include "db/statement_cache.h"
#include "platform/descriptor.h"
#include "platform/files.h"

namespace grove {
namespace {

constexpr const char* kWritePragmas = R"(
  PRAGMA journal_mode = WAL;
  PRAGMA synchronous = NORMAL;
  PRAGMA busy_timeout = 5000;
  PRAGMA foreign_keys = ON;
  PRAGMA temp_store = MEMORY;
  PRAGMA cache_size = -64000;
  PRAGMA mmap_size = 268435456;)";

// Every commit of another connection empties a reader's cache and drops its memory map. Building a large cache or a map
// up again costs more than plain reads: an album of 1,000 opened five times as slowly with the map. The cache is just
// large enough for such an album's rows.
constexpr const char* kReadPragmas = R"(
  PRAGMA busy_timeout = 5000;
  PRAGMA temp_store = MEMORY;
  PRAGMA cache_size = -6000;)";

StatementCache::Database open_database(const Path& path) {
  constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  sqlite3* handle = nullptr;
  const int result = sqlite3_open_v2(path.c_str(), &handle, kFlags, nullptr);
  StatementCache::Database database(handle);
  if (result != SQLITE_OK) throw Failure(sqlite3_errmsg(handle));
  return database;
}

}  // namespace

CatalogConnection::CatalogConnection(Path catalog_path, Path cache_folder)
    : catalog_path_(std::move(catalog_path)),
      cache_folder_(std::move(cache_folder)),
      statements_(std::make_unique<StatementCache>(open_database(catalog_path_))),
      match_memory_(std::make_unique<MatchMemory>()),
      map_points_(std::make_unique<MapPoints>()),
      term_memory_(std::make_unique<TermMemory>()) {}

CatalogConnection::CatalogConnection(CatalogConnection&&) noexcept = default;
CatalogConnection::~CatalogConnection() = default;

void CatalogConnection::execute_batch(const std::string& sql) {
  if (sqlite3_exec(statements_->database(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    statements_->fail_with_last_error();
}

std::int64_t CatalogConnection::execute(std::string_view sql, const SqlParameters& parameters) {
  Statement statement = prepare(sql, parameters);
  while (statement.step()) {
  }
  return sqlite3_changes64(statements_->database());
}

void CatalogConnection::copy_log_aside() {
  checkpointer_ = std::make_unique<Checkpointer>(statements_->database(), catalog_path_, cache_folder_);
}

struct CatalogConnection::Beside {
  CatalogConnection connection;
  /// Ends first, with what was posted.
  WorkerPool thread{1};
};

std::future<void> CatalogConnection::read_beside(std::function<void(CatalogConnection&)> read) {
  if (!beside_) beside_ = std::make_unique<Beside>(open_read_connection(catalog_path_, cache_folder_));
  auto task = std::make_shared<std::packaged_task<void()>>(
      [beside = beside_.get(), read = std::move(read)] { read(beside->connection); });
  std::future<void> done = task->get_future();
  beside_->thread.post([task] { (*task)(); });
  return done;
}

bool CatalogConnection::in_transaction() const {
  return sqlite3_get_autocommit(statements_->database()) == 0;
}

std::int64_t CatalogConnection::last_inserted_id() const {
  return sqlite3_last_insert_rowid(statements_->database());
}

std::optional<CatalogVersion> catalog_version(CatalogConnection& db) {
  if (db.in_transaction()) return std::nullopt;
  return CatalogVersion(db.query_value<std::int64_t>("PRAGMA data_version").value(),
                        db.query_value<std::int64_t>("SELECT total_changes()").value());
}

CatalogConnection open_catalog(const Path& catalog_path, const Path& cache_folder) {
  if (catalog_path.has_parent_path())
    with_prefix("DB-Ordner Fehler: ", [&] { create_folders(catalog_path.parent_path(), Readers::owner); });
  with_prefix("Cache-Ordner Fehler: ", [&] { create_folders(cache_folder, Readers::owner); });
  // SQLite would create the catalog as the umask allows, and its journals after it: the catalog names every photo.
  ignoring_failure([&] { Descriptor::open(catalog_path, O_RDWR | O_CREAT, file_mode_for(Readers::owner)); });

  CatalogConnection db =
      with_prefix("SQLite öffnen Fehler: ", [&] { return CatalogConnection(catalog_path, cache_folder); });
  with_prefix("SQLite PRAGMA Fehler: ", [&] { db.execute_batch(kWritePragmas); });
  db.copy_log_aside();
  bring_schema_up_to_date(db);
  repair_face_assignments_once(db);
  file_instants_by_wall_clock_once(db);
  bring_search_index_up_to_date(db);
  prepare_term_lookups(db);
  return db;
}

CatalogConnection open_read_connection(const Path& catalog_path, const Path& cache_folder) {
  CatalogConnection db =
      with_prefix("SQLite Read-Only öffnen Fehler: ", [&] { return CatalogConnection(catalog_path, cache_folder); });
  with_prefix("SQLite Read-Only PRAGMA Fehler: ", [&] {
    db.execute_batch(kReadPragmas);
    // Changing where temporary tables lie drops them, and a connection that only reads cannot make them.
    prepare_term_lookups(db);
    db.execute_batch("PRAGMA query_only = ON");
  });
  return db;
}

}  // namespace grove
