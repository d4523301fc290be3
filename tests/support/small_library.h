#pragma once

#include "support/test_catalog.h"
#include "support/testing.h"

namespace grove {

/// A test on a catalog with three photos.
struct SmallLibrary : testing::Test, TestCatalog {
  static constexpr AssetId kUnknown{999};

  const RootId root = seed_root(db, folder / "photos");
  const AssetId one = seed_asset(db, root, "1.jpg");
  const AssetId two = seed_asset(db, root, "2.jpg");
  const AssetId three = seed_asset(db, root, "3.jpg");

  /// `change` is the SET clause, such as "is_missing = 1".
  void alter(AssetId id, std::string_view change) {
    db.execute(fmt::format("UPDATE assets SET {} WHERE id = ?1", change), {id});
  }

  /// An expression over the asset's row as text, "NULL" for none.
  std::string stored(AssetId id, std::string_view expression) {
    const std::string sql =
        fmt::format("SELECT COALESCE(CAST({} AS TEXT), 'NULL') FROM assets WHERE id = ?1", expression);
    return db.query_value<std::string>(sql, {id}).value();
  }

  /// Makes the catalog fail with "kaputt" on `event`, such as "INSERT ON asset_tags WHEN NEW.asset_id = 2".
  void break_on(std::string_view event) {
    db.execute(fmt::format("CREATE TRIGGER broken BEFORE {} BEGIN SELECT RAISE(ABORT, 'kaputt'); END", event));
  }
};

using AssetIds = std::vector<AssetId>;

}  // namespace grove
