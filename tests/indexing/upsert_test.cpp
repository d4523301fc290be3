/*
 * Stores made-up scan results in a test catalogue and reads back the rows, the text index and the
 * map index. An upsert answers whether the file was new, unchanged, updated or relinked to a
 * missing asset. Raising the modification time is how the tests make a known file count as
 * changed. Triggers in the database provoke failures within a batch.
 */
#include "indexing/cataloguing.h"
#include "indexing/known_files.h"
#include "support/test_catalog.h"
#include "support/testing.h"

namespace grove {
namespace {

class Upsert : public testing::Test, public TestCatalog {
 protected:
  // Every name gets the same partial hash and size, so any two of these files pass for the same
  // content.
  ScannedFile scanned(const std::string& name) {
    return {.root_id = root,
            .rel_path = name,
            .file_name = name,
            .file_hash_partial = "hash",
            .file_size = 10,
            .mtime_epoch = 100,
            .media_class = classify_media_file(name).value(),
            .metadata = {.camera_model = "Alpha", .lat = 48, .lon = 11, .taken_at = 1000, .date_source = "exif"}};
  }

  // The word is a full-text query, so it may hold several words, OR or a column filter. The index
  // uses the asset's id as its rowid.
  std::vector<AssetId> hits(const char* word) {
    return db.query_values<AssetId>("SELECT rowid FROM assets_fts(?1)", {word});
  }
  std::vector<double> map_latitudes() { return db.query_values<double>("SELECT min_lat FROM assets_gps_rtree"); }
  std::optional<int> number(const char* sql) { return db.query_value<int>(sql); }

  RootId root = seed_root(db, "/fotos");
};

TEST_F(Upsert, AChangedFileRewritesItsRowsAndBothIndexes) {
  ScannedFile file = scanned("beach.jpg");
  const UpsertOutcome first = upsert_scanned_asset(db, file);
  EXPECT_EQ(first.kind, UpsertOutcome::New);
  EXPECT_THAT(hits("alpha beach"), ElementsAre(first.id));
  EXPECT_THAT(map_latitudes(), ElementsAre(48));
  // Sets what a later update must keep, the rating, and what it must reset, the thumbnail and both
  // AI marks.
  db.execute_batch("UPDATE assets SET rating = 4, thumb_ready = 1; INSERT INTO ai_indexed SELECT id, 1, 1 FROM assets");

  file.file_hash_partial = "other";
  // Has no position, so the asset must also leave the map.
  file.metadata = {.camera_model = "Beta", .taken_at = 2000, .date_source = "filename"};
  // Size and time are as before, so the new hash alone goes unnoticed. Only the later time makes
  // it an update.
  EXPECT_EQ(upsert_scanned_asset(db, file).kind, UpsertOutcome::Unchanged);
  ++file.mtime_epoch;
  EXPECT_EQ(upsert_scanned_asset(db, file).kind, UpsertOutcome::Updated);

  EXPECT_THAT(hits("alpha"), IsEmpty());
  EXPECT_THAT(hits("beta beach"), ElementsAre(first.id));
  EXPECT_THAT(map_latitudes(), IsEmpty());
  EXPECT_EQ(number("SELECT rating = 4 AND thumb_ready = 0 AND taken_at_epoch = 2000 FROM assets"), 1);
  EXPECT_EQ(number("SELECT faces_done + semantic_done FROM ai_indexed"), 0);
}

TEST_F(Upsert, TheCamerasMakeIsSearchedWithItsModel) {
  ScannedFile file = scanned("dsc.jpg");
  // The model does not name the maker here, so "nikon" is found only if the make is indexed too.
  // The leading space must not get in the way.
  file.metadata.camera_make = " NIKON";
  file.metadata.camera_model = "COOLPIX P6000";
  const AssetId id = upsert_scanned_asset(db, file).id;
  EXPECT_THAT(hits("nikon coolpix"), ElementsAre(id));

  file.metadata.camera_make = "SONY";
  file.metadata.camera_model = std::nullopt;
  ++file.mtime_epoch;
  upsert_scanned_asset(db, file);
  EXPECT_THAT(hits("nikon OR coolpix"), IsEmpty());
  EXPECT_THAT(hits("sony"), ElementsAre(id));
}

TEST_F(Upsert, ATouchKeepsWhatWasSetByHand) {
  ScannedFile file = scanned("beach.jpg");
  upsert_scanned_asset(db, file);
  // The file still says 1000 and latitude 48. After the touch the row must keep 5 and 60, and the
  // map must follow the row.
  db.execute_batch("UPDATE assets SET taken_at_epoch = 5, date_source = 'manual'; UPDATE media_meta SET lat = 60");

  ++file.mtime_epoch;
  upsert_scanned_asset(db, file);
  EXPECT_EQ(number("SELECT taken_at_epoch FROM assets WHERE date_source = 'manual'"), 5);
  EXPECT_THAT(map_latitudes(), ElementsAre(60));

  // A position taken away by hand stays away, though the file still has one.
  db.execute("UPDATE media_meta SET lat = NULL, lon = NULL");
  ++file.mtime_epoch;
  upsert_scanned_asset(db, file);
  EXPECT_THAT(map_latitudes(), IsEmpty());
}

TEST_F(Upsert, RelinksTheOldestMissingTwinAndIndexesItsStoredValues) {
  const AssetId older = upsert_scanned_asset(db, scanned("one.jpg")).id;
  EXPECT_EQ(upsert_scanned_asset(db, scanned("two.jpg")).kind, UpsertOutcome::New);
  // "two.jpg" goes missing first, so the choice of "one.jpg" below depends on the age of the asset
  // and not on the order of leaving.
  mark_asset_missing(db, root, "two.jpg");
  mark_asset_missing(db, root, "one.jpg");

  ScannedFile moved = scanned("moved.png");
  moved.root_id = seed_root(db, "/elsewhere");
  moved.metadata.camera_model = "Beta";
  const UpsertOutcome outcome = upsert_scanned_asset(db, moved);

  EXPECT_EQ(outcome.kind, UpsertOutcome::Relinked);
  EXPECT_EQ(outcome.id, older);
  EXPECT_FALSE(load_known_files(db, moved.root_id).at("moved.png").is_missing);
  // The name is the new one, but camera and format come from the stored row, as the file's "Beta"
  // and png are not taken over.
  EXPECT_THAT(hits("moved alpha format_tag:jpg"), ElementsAre(older));
  EXPECT_THAT(hits("one OR beta OR format_tag:png"), IsEmpty());
}

TEST_F(Upsert, AFileThatFailsCostsOnlyItself) {
  // ABORT undoes only the failing statement. The row already put into assets for this file has to
  // be undone separately, without touching its neighbours.
  db.execute_batch(R"(CREATE TRIGGER refuse BEFORE INSERT ON media_meta WHEN NEW.iso = 1
                      BEGIN SELECT RAISE(ABORT, 'refused'); END)");
  ScannedFile refused = scanned("refused.jpg");
  refused.metadata.iso = 1;
  const std::vector<PreparedFile> batch{scanned("a.jpg"), std::nullopt, refused, scanned("b.jpg")};

  const StoredBatch stored = store_indexed_batch(catalog, batch);

  EXPECT_EQ(stored.indexed_new, 2);
  // One error is the empty entry, a file that could not be prepared, and the other is the refused
  // one.
  EXPECT_EQ(stored.errors, 2);
  EXPECT_EQ(stored.thumbnail_jobs.size(), 2);
  EXPECT_THAT(db.query_values<std::string>("SELECT file_name FROM assets"), UnorderedElementsAre("a.jpg", "b.jpg"));
}

TEST_F(Upsert, ALostBatchCountsAsErrorsAndLeavesNoJobs) {
  // ROLLBACK ends the whole transaction, so "a.jpg" is lost with it. "c.jpg" must not be stored on
  // its own afterwards, and all three count as errors.
  db.execute_batch(R"(CREATE TRIGGER lose_all BEFORE INSERT ON assets WHEN NEW.file_name = 'b.jpg'
                      BEGIN SELECT RAISE(ROLLBACK, 'disk full'); END)");
  const std::vector<PreparedFile> batch{scanned("a.jpg"), scanned("b.jpg"), scanned("c.jpg")};

  const StoredBatch stored = store_indexed_batch(catalog, batch);

  EXPECT_EQ(stored.processed + stored.indexed_new, 0);
  EXPECT_EQ(stored.errors, 3);
  EXPECT_THAT(stored.thumbnail_jobs, IsEmpty());
  EXPECT_EQ(number("SELECT COUNT(*) FROM assets"), 0);
}

TEST_F(Upsert, AThumbnailFillsInOnlyTheSizeThatIsLacking) {
  const AssetId asset = seed_asset(db, root, "a.jpg", {.width = 4000, .height = 0});
  // The first id has no row and must do no harm. The second size lacks its width and is ignored,
  // or the height would become 1080. From the third only the height is taken, as 4000 is already
  // known.
  const std::vector<FinishedThumbnail> thumbnails{{AssetId(99), 1, 1}, {asset, 0, 1080}, {asset, 400, 3000}};
  mark_thumbs_ready_tx(db, thumbnails);
  EXPECT_EQ(number("SELECT thumb_ready FROM assets"), 1);
  EXPECT_EQ(number("SELECT width = 4000 AND height = 3000 FROM media_meta"), 1);
}

}  // namespace
}  // namespace grove
