#include "db/planner_statistics.h"

#include <algorithm>
#include <cstdlib>

#include "db/transaction.h"

namespace grove {
namespace {

constexpr std::string_view kGrowingTables[] = {"assets",          "stacks",           "asset_tags", "album_assets",
                                               "face_detections", "semantic_vectors", "ai_indexed"};

/// Below this, no plan is slow; and a table measured while it is tiny would be taken for tiny as it grows.
constexpr std::int64_t kMinChangedRows = 1000;
constexpr std::int64_t kToleratedFraction = 4;

std::int64_t rows_when_measured(CatalogConnection& db, std::string_view table) {
  if (!db.prepare("SELECT 1 FROM sqlite_schema WHERE name = 'sqlite_stat1'").step()) return 0;
  constexpr const char* kRows = "SELECT COALESCE(MAX(CAST(stat AS INTEGER)), 0) FROM sqlite_stat1 WHERE tbl = ?1";
  return db.query_value<std::int64_t>(kRows, {table}).value();
}

bool is_outdated(CatalogConnection& db, std::string_view table) {
  const std::int64_t measured = rows_when_measured(db, table);
  const std::int64_t now = db.query_value<std::int64_t>(fmt::format("SELECT COUNT(*) FROM {}", table)).value();
  return std::abs(now - measured) >= std::max(kMinChangedRows, measured / kToleratedFraction);
}

}  // namespace

bool refresh_planner_statistics(CatalogConnection& db) {
  if (std::ranges::none_of(kGrowingTables, [&](std::string_view table) { return is_outdated(db, table); }))
    return false;

  // Other connections read the figures again only after a change of the schema, hence the DROP. Every row is read: a
  // sample (`analysis_limit`) takes a flag that all assets share for a selective one.
  with_immediate_transaction(db, [&] { db.execute_batch("DROP TABLE IF EXISTS sqlite_stat1; ANALYZE"); });
  return true;
}

}  // namespace grove
