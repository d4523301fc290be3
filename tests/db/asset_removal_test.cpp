/*
 * Deletes one of two assets that share a search word and a person, then checks that its search
 * entry, map entry, faces and crops are gone while the other's stay.
 */
#include "db/asset_removal.h"

#include "db/cache_paths.h"
#include "support/test_catalog.h"
#include "support/testing.h"

namespace grove {
namespace {

TEST(AssetRemoval, LeavesNoTraceInSearchMapPersonsOrCrops) {
  TestCatalog test;
  CatalogConnection& db = test.db;
  const RootId root = seed_root(db, test.folder / "photos");
  const AssetId gone = seed_asset(db, root, "beach.jpg");
  const AssetId kept = seed_asset(db, root, "beach 2.jpg");
  db.execute("INSERT INTO assets_gps_rtree VALUES (?1, 1, 1, 2, 2)", {gone});
  db.execute("INSERT INTO persons (id, cover_face_id) VALUES (1, 1), (2, 2)");
  // Person 1 has faces only in the deleted asset and must vanish. Person 2 still has face 4, so
  // its cover moves from 2 to 4.
  db.execute(
      "INSERT INTO face_detections (id, asset_id, person_id, bbox_json) "
      "VALUES (1, ?1, 1, '[]'), (2, ?1, 2, '[]'), (3, ?1, NULL, '[]'), (4, ?2, 2, '[]')",
      {gone, kept});
  // Face 2 gets no crop, so the removal also meets a face without a file.
  for (const int face : {1, 3, 4}) make_file(face_crop_path(db.cache_folder(), FaceId(face)));

  delete_asset_rows_tx(db, gone);

  EXPECT_THAT(db.query_values<AssetId>("SELECT rowid FROM assets_fts('beach')"), ElementsAre(kept));
  EXPECT_THAT(db.query_values<AssetId>("SELECT asset_id FROM assets_gps_rtree"), IsEmpty());
  EXPECT_THAT(db.query_values<std::string>("SELECT id || ':' || cover_face_id FROM persons"), ElementsAre("2:4"));
  EXPECT_THAT(files_below(db.cache_folder() / kFacesFolder), ElementsAre("4.jpg"));
}

}  // namespace
}  // namespace grove
