/*
 * Checks the opening and upgrading of catalog files, nested transactions, reading rows, the
 * write-ahead log and the search index. The upgrade tests put a file into an older state by SQL,
 * open it again and look at the result. Repairs meant to run once leave a marker in app_meta, so
 * those tests delete the marker to make a repair run and then open the file again, or open it with
 * the marker in place, to see that nothing more changes. Other tests use a second connection to
 * tell what is committed from what is only pending.
 */
#include "db/embedding.h"
#include "db/planner_statistics.h"
#include "db/search_index.h"
#include "db/transaction.h"
#include "support/test_catalog.h"
#include "support/testing.h"

namespace grove {
namespace {

// Runs the upgrade steps of open_catalog on the same file while test.db stays open, so test.db can
// be used afterwards to see what they changed.
CatalogConnection reopen(const TestCatalog& test) {
  return open_catalog(test.db.catalog_path(), test.db.cache_folder());
}

void add_tag(CatalogConnection& db, const char* name) {
  db.execute("INSERT INTO tags (name, full_path) VALUES (?1, ?1)", {name});
}

/// What another connection sees, which is what has been saved.
std::vector<std::string> saved_tags(const TestCatalog& test) {
  return open_read_connection(test.db.catalog_path(), test.db.cache_folder())
      .query_values<std::string>("SELECT name FROM tags ORDER BY id");
}

TEST(OpenCatalog, MigratesTheOldestFileToTheShapeOfANewOne) {
  const TemporaryFolder folder;
  // This connection is a temporary and closes at the end of the statement, before open_catalog
  // opens the file.
  CatalogConnection(folder / "old.sqlite", {}).execute_batch(R"(
    CREATE TABLE volumes (volume_uuid TEXT PRIMARY KEY, label, last_mount_path, is_online);
    CREATE TABLE root_folders (id INTEGER PRIMARY KEY, volume_uuid, rel_path, display_name, read_only, xmp_mode,
                               exclude_patterns, last_scanned_at);
    CREATE TABLE albums (id INTEGER PRIMARY KEY, name, is_smart, smart_rules_json, created_at);
    CREATE TABLE assets (id INTEGER PRIMARY KEY, root_id, rel_path, rel_dir, file_name, file_hash_partial, file_size,
                         mtime_epoch, media_type, format_tag, is_legacy_video, taken_at_epoch, date_source, rating,
                         color_label, pick_flag, is_favorite, is_missing, stack_id, thumb_ready);
    INSERT INTO volumes (volume_uuid) VALUES ('v');
    INSERT INTO root_folders (id, volume_uuid, rel_path) VALUES (1, 'v', 'Fotos');
    INSERT INTO assets (id, root_id, taken_at_epoch, rating) VALUES (1, 1, 1720000000, 5);)");

  CatalogConnection db = open_catalog(folder / "old.sqlite", folder / "cache");
  EXPECT_EQ(db.query_value<int>("PRAGMA user_version"), 2);
  // The rating survives, is_archived starts at 0, and taken_ym is derived from 1720000000, which
  // falls in July 2024.
  EXPECT_EQ(db.query_value<std::string>("SELECT rating || ' ' || is_archived || ' ' || taken_ym FROM assets"),
            "5 0 202407");
  EXPECT_EQ(db.query_value<std::string>("SELECT rel_path FROM root_folder_mirrors WHERE is_primary"), "Fotos");

  // Lists each schema object with each of its column names. The LEFT JOIN keeps objects that yield
  // no columns, and the sorting makes the position of a column irrelevant, since a column added
  // later stands at the end of its table.
  constexpr const char* kShape = R"(
    SELECT s.name || '.' || COALESCE(c.name, '') FROM sqlite_schema s LEFT JOIN pragma_table_info(s.name) c
    WHERE s.name NOT LIKE 'sqlite_%' ORDER BY 1)";
  EXPECT_EQ(db.query_values<std::string>(kShape), TestCatalog().db.query_values<std::string>(kShape));
}

TEST(OpenCatalog, AFileOfVersionTwoGainsTheLaterColumnsWithoutValues) {
  const TestCatalog test;
  // The file already carries version 2 and keeps it, so the version number cannot tell that these
  // two columns are absent.
  test.db.execute_batch(R"(
    ALTER TABLE assets DROP COLUMN file_device;
    ALTER TABLE assets DROP COLUMN file_inode;
    INSERT INTO volumes (volume_uuid, label, last_mount_path) VALUES ('v', 'v', '/v');
    INSERT INTO root_folders (id, volume_uuid, rel_path, display_name) VALUES (1, 'v', 'Fotos', 'Fotos');
    INSERT INTO assets (root_id, rel_path, rel_dir, file_name, file_hash_partial, file_size, media_type, format_tag,
                        taken_at_epoch) VALUES (1, 'a.jpg', '', 'a.jpg', 'h', 1, 'image', 'jpg', 0);)");
  CatalogConnection db = reopen(test);
  EXPECT_EQ(db.query_value<int>("SELECT COUNT(*) FROM assets WHERE file_device IS NULL AND file_inode IS NULL"), 1);
  EXPECT_EQ(db.query_value<int>("PRAGMA user_version"), 2);
}

TEST(OpenCatalog, FilesTheTimesOfInstantsByTheWallClockOnce) {
  const ScopedTimeZone berlin("Europe/Berlin");
  const TestCatalog test;
  const RootId root = seed_root(test.db, "/photos");
  // 2019-07-04 10:00 UTC, which a Berlin clock showed as 12:00.
  constexpr Epoch kInstant = 1'562'234'400;
  for (const char* source : {"exif", "container", "filename", "filesystem", "manual"}) {
    const AssetId id = seed_asset(test.db, root, fmt::format("{}.jpg", source));
    test.db.execute("UPDATE assets SET date_source = ?1, taken_at_epoch = ?2 WHERE id = ?3", {source, kInstant, id});
  }
  // Creating the catalog already set this marker. Without it, the next opening converts the times
  // again.
  test.db.execute("DELETE FROM app_meta WHERE key = 'capture_times_by_wall_clock'");

  // Each call reopens the catalog, so calling it twice also tests a second opening. The result is
  // the shift in whole hours.
  const auto hours_after = [&] {
    return reopen(test).query_rows(
        "SELECT date_source, taken_at_epoch FROM assets ORDER BY id", {}, [](const Row& row) {
          return fmt::format("{} {}", row.get<std::string>(0), (row.get<Epoch>(1) - kInstant) / 3600);
        });
  };
  // Berlin is two hours ahead of UTC in July, so times from a container or the file system move by
  // 2. The other sources stay as they are. A conversion that ran twice would show 4.
  const auto expected = ElementsAre("exif 0", "container 2", "filename 0", "filesystem 2", "manual 0");
  EXPECT_THAT(hours_after(), expected);
  EXPECT_THAT(hours_after(), expected);
  EXPECT_EQ(reopen(test).query_value<int>("SELECT taken_ym FROM assets WHERE date_source = 'container'"), 201907);
}

TEST(OpenCatalog, RepairsFaceAssignmentsOnce) {
  TestCatalog test;
  const RootId root = seed_root(test.db, "/photos");
  for (const char* name : {"1.jpg", "2.jpg", "3.jpg", "4.jpg"}) seed_asset(test.db, root, name);
  // Person 1 has a name and face 2 as its cover. Person 2 has only blanks for a name, which makes
  // it count as unnamed below.
  test.db.execute("INSERT INTO persons (id, name, cover_face_id) VALUES (1, 'Anna', 2), (2, '  ', 20)");

  struct Case {
    int id, asset, person;
    bool is_manual;
    Embedding vector;
    bool stays;
  };
  // Person 1's faces are measured against cover face 2, whose vector is 1.0. In asset 1 the cover
  // beats face 1, and face 3 stays despite 0.0 because it was set by hand. In asset 2 the best
  // match wins, and of the equal faces 5 and 6 the lower id. Face 8 shows that 0.52 is still
  // enough. Face 9 goes although its first value equals the cover's, as its vector has two values
  // instead of one. Person 2 is unnamed, so both its faces stay, even in one photo.
  const Case faces[] = {
      {1, 1, 1, false, {0.9F}, false},    {2, 1, 1, false, {1.0F}, true},  {3, 1, 1, true, {0.0F}, true},
      {4, 2, 1, false, {0.7F}, false},    {5, 2, 1, false, {0.8F}, true},  {6, 2, 1, false, {0.8F}, false},
      {7, 3, 1, false, {0.5199F}, false}, {8, 3, 1, false, {0.52F}, true}, {9, 4, 1, false, {1.0F, 0.0F}, false},
      {20, 4, 2, false, {1.0F}, true},    {21, 4, 2, false, {0.0F}, true},
  };
  std::vector<int> staying;
  for (const Case& face : faces) {
    test.db.execute(
        "INSERT INTO face_detections (id, asset_id, person_id, is_manual, bbox_json) VALUES (?1, ?2, ?3, ?4, '')",
        {face.id, face.asset, face.person, face.is_manual});
    test.db.execute("INSERT INTO face_vectors VALUES (?1, ?2)", {face.id, embedding_as_blob(face.vector)});
    if (face.stays) staying.push_back(face.id);
  }

  constexpr const char* kAssigned = "SELECT id FROM face_detections WHERE person_id IS NOT NULL ORDER BY id";
  // The marker is still there, so this opening must leave all the assignments alone.
  EXPECT_EQ(reopen(test).query_values<int>(kAssigned).size(), std::size(faces));

  test.db.execute("DELETE FROM app_meta");
  EXPECT_EQ(reopen(test).query_values<int>(kAssigned), staying);
  // Face 3 was manual from the start. Face 2 became so in the repair, as the cover of a named
  // person; face 20, the cover of the unnamed one, did not.
  EXPECT_THAT(test.db.query_values<int>("SELECT id FROM face_detections WHERE is_manual ORDER BY id"),
              ElementsAre(2, 3));
}

TEST(OpenCatalog, IndexesTheCamerasMakeOfOlderEntriesOnce) {
  TestCatalog test;
  const RootId root = seed_root(test.db, "/photos");
  const AssetId coolpix = seed_asset(test.db, root, "dsc.jpg");
  const AssetId bare = seed_asset(test.db, root, "scan.jpg");
  test.db.execute("UPDATE media_meta SET camera_make = 'NIKON', camera_model = 'COOLPIX P6000' WHERE asset_id = ?1",
                  {coolpix});
  // As an earlier version left them: the model alone.
  test.db.execute_batch(R"(
    INSERT INTO assets_fts (assets_fts) VALUES ('delete-all');
    INSERT INTO assets_fts (rowid, file_name, rel_path, camera_model, format_tag)
      SELECT a.id, a.file_name, a.rel_path, COALESCE(m.camera_model, ''), a.format_tag
      FROM assets a LEFT JOIN media_meta m ON m.asset_id = a.id;
    DELETE FROM app_meta;)");
  const auto hits = [&](const char* words) {
    return test.db.query_values<AssetId>("SELECT rowid FROM assets_fts(?1) ORDER BY rowid", {words});
  };
  // If the make were already found here, the checks after reopening would prove nothing.
  ASSERT_THAT(hits("nikon"), IsEmpty());

  reopen(test);
  EXPECT_THAT(hits("nikon coolpix dsc"), ElementsAre(coolpix));
  EXPECT_THAT(hits("scan jpg"), ElementsAre(bare));
  // Despite its name, this call leaves the asset without an entry. The index keeps no text of its
  // own, so FTS5 can only remove an entry cleanly when given exactly the words it was made from.
  // Finding none of them afterwards shows that the upgraded entry matches the asset's current
  // columns.
  reindex_asset_fts(test.db, coolpix);
  EXPECT_THAT(hits("nikon OR coolpix OR dsc"), IsEmpty());

  // No asset has the id 99, so rebuilding the index from the assets would lose this entry. Its
  // survival shows that the second opening did not rebuild.
  test.db.execute("INSERT INTO assets_fts (rowid, file_name) VALUES (99, 'kept')");
  reopen(test);
  EXPECT_THAT(hits("kept"), ElementsAre(AssetId{99}));
}

TEST(OpenCatalog, MeasuresANewIndexWhereThePlannerHasFiguresForTheOthers) {
  // As an earlier version left a large catalog: figures for each index, and the search's covering index in its older
  // form. Without figures of its own, the newer one seems narrow to the planner, and the folder tree's counts would
  // read every present asset's row through it instead of their own index.
  TestCatalog test;
  const RootId root = seed_root(test.db, "/photos");
  with_immediate_transaction(test.db, [&] {
    // Spreads the photos over 40 folders of 50 each. The surrounding transaction saves a commit
    // for each row.
    for (int n = 0; n < 2'000; ++n) seed_asset(test.db, root, fmt::format("{}/{}.jpg", n % 40, n));
  });
  ASSERT_TRUE(refresh_planner_statistics(test.db));
  test.db.execute_batch(R"(
    DROP INDEX idx_assets_missing_archived_id_taken;
    CREATE INDEX idx_assets_id_taken ON assets(id, is_missing, is_archived, taken_at_epoch);
    ANALYZE idx_assets_id_taken;)");

  // The plan is asked of this new connection, since SQLite loads the planner's figures along with
  // the schema.
  CatalogConnection db = reopen(test);
  std::vector<std::string> plan;
  // Column 3 of EXPLAIN QUERY PLAN is the readable description of a step. COVERING INDEX in it
  // means that the index alone answers the query, without reading the table's rows.
  for (Statement rows = db.prepare(R"(EXPLAIN QUERY PLAN
         SELECT rel_dir, COUNT(*) FROM assets WHERE root_id = ?1 AND is_missing = 0 AND is_archived = 0
         GROUP BY rel_dir ORDER BY rel_dir COLLATE NOCASE, rel_dir)",
                                   {root});
       rows.step();)
    plan.push_back(rows.get<std::string>(3));
  EXPECT_THAT(plan, testing::Contains(HasSubstr("COVERING INDEX idx_assets_folders")));
}

TEST(SearchIndex, GivesAnOlderIndexItsPrefixes) {
  // As earlier versions made it, with its entry and its marker: without prefixes, and with shorter ones.
  for (const char* prefixes : {"", ", prefix='2 3'"}) {
    TestCatalog test;
    const AssetId photo = seed_asset(test.db, seed_root(test.db, "/photos"), "dsc0.jpg");
    test.db.execute_batch(fmt::format(R"(
      DROP TABLE assets_fts;
      CREATE VIRTUAL TABLE assets_fts USING fts5(
        file_name, rel_path, camera_model, format_tag, content='', tokenize='unicode61 remove_diacritics 2'{});
      INSERT INTO assets_fts (rowid, file_name, rel_path, camera_model, format_tag)
        SELECT id, file_name, rel_path, '', format_tag FROM assets;)",
                                      prefixes));
    constexpr const char* kPrefixes =
        "SELECT sql LIKE '%prefix=''2 3 4''%' FROM sqlite_schema WHERE name = 'assets_fts'";
    ASSERT_EQ(test.db.query_value<bool>(kPrefixes), false);

    reopen(test);
    // Opening alone leaves the old index as it is; only index_search_prefixes rebuilds it.
    EXPECT_EQ(test.db.query_value<bool>(kPrefixes), false);
    index_search_prefixes(test.db);
    EXPECT_EQ(test.db.query_value<bool>(kPrefixes), true) << prefixes;
    // Searches by a prefix of four characters and one of two, and shows that the photo's entry was
    // carried over.
    EXPECT_THAT(test.db.query_values<AssetId>(R"(SELECT rowid FROM assets_fts('"dsc0"* AND "jp"*'))"),
                ElementsAre(photo));
    // Removing the entry must work on the rebuilt index too, which needs the same words in it as
    // the asset's columns give.
    reindex_asset_fts(test.db, photo);
    EXPECT_THAT(test.db.query_values<AssetId>(R"(SELECT rowid FROM assets_fts('"dsc"*'))"), IsEmpty());
  }
}

TEST(Transaction, AFailingInnerUnitTakesBackOnlyItself) {
  TestCatalog test;
  with_immediate_transaction(test.db, [&] {
    add_tag(test.db, "outer");
    const auto inner = [&] {
      add_tag(test.db, "inner");
      fail("no");
    };
    // The inner failure is caught inside the outer unit, which goes on. Its own tag is still
    // pending, so another connection sees nothing until the outer commit.
    EXPECT_EQ(failure_of([&] { with_immediate_transaction(test.db, inner); }), "no");
    EXPECT_THAT(saved_tags(test), IsEmpty());
  });
  EXPECT_THAT(saved_tags(test), ElementsAre("outer"));
}

TEST(Transaction, WorkAfterAFailedCommitIsStillSaved) {
  TestCatalog test;
  const auto dangling = [&] {
    // Neither asset 1 nor tag 1 exists. Deferring the foreign keys lets the insert pass and makes
    // the COMMIT itself fail.
    test.db.execute_batch("PRAGMA defer_foreign_keys = ON; INSERT INTO asset_tags VALUES (1, 1);");
  };
  EXPECT_THAT(failure_of([&] { with_immediate_transaction(test.db, dangling); }), StartsWith("COMMIT Fehler: "));

  // SQLite leaves a transaction open when its COMMIT fails on a deferred key. Unless the first
  // call rolled it back, this one would run inside it and the tag would not be saved.
  with_immediate_transaction(test.db, [&] { add_tag(test.db, "later"); });
  EXPECT_THAT(saved_tags(test), ElementsAre("later"));
}

TEST(Connection, AListSkipsUnreadableRowsButNotAFailingStatement) {
  TestCatalog test;
  // NULL, the text '2' and 2147483648, one more than a 32-bit integer holds, are each skipped
  // without ending the list.
  EXPECT_THAT(test.db.query_values<std::int32_t>("VALUES (1), (NULL), ('2'), (2147483648), (3)"), ElementsAre(1, 3));
  // The byte FF is not valid UTF-8, so that row is skipped, while an empty text is a proper value.
  EXPECT_THAT(test.db.query_values<std::string>("VALUES (CAST(x'FF' AS TEXT)), ('')"), ElementsAre(""));
  // The lowest 64-bit integer has no positive counterpart, so abs fails on the second row. The
  // error must reach the caller instead of a list cut short after 1.
  EXPECT_THROW(test.db.query_values<int>("SELECT abs(column1) FROM (VALUES (1), (-9223372036854775808))"), Failure);

  auto reader = open_read_connection(test.db.catalog_path(), test.db.cache_folder());
  EXPECT_THROW(add_tag(reader, "refused"), Failure);
}

TEST(Connection, TheLogStaysShortWhileCommitsGoOnAndItIsCopiedAside) {
  TestCatalog test;
  test.db.execute_batch("CREATE TABLE pictures (id INTEGER PRIMARY KEY, data BLOB)");
  const Path log = test.db.catalog_path().native() + "-wal";
  // Five pages of log each, far more than one copy's mark and the mark at which a writer waits for a copy.
  constexpr int kCommits = 5'000;
  std::uintmax_t longest = 0;
  for (int commit = 0; commit < kCommits; ++commit) {
    test.db.execute("INSERT INTO pictures (data) VALUES (zeroblob(16000))");
    longest = std::max(longest, std::filesystem::file_size(log));
  }
  // A page of 4,096 bytes takes 24 more for its header in the log, so the limit is 16,100 pages. A
  // log that was never reused would reach about 25,000 pages, from 5,000 commits of five.
  EXPECT_LT(longest, 16'100 * (4'096 + 24));
  // Counting through another connection shows that no commit was lost while the log was being
  // copied and reused.
  EXPECT_EQ(open_read_connection(test.db.catalog_path(), test.db.cache_folder())
                .query_value<int>("SELECT COUNT(*) FROM pictures"),
            kCommits);
  EXPECT_EQ(test.db.query_value<std::string>("PRAGMA integrity_check"), "ok");
}

TEST(SearchIndex, AnEntryIsReplacedWithoutATrace) {
  TestCatalog test;
  const AssetId id = seed_asset(test.db, seed_root(test.db, "/photos"), "München.jpg");
  const auto hits = [&](const char* word) {
    return test.db.query_values<AssetId>("SELECT rowid FROM assets_fts(?1)", {word});
  };
  // The tokenizer drops diacritics, so the entry for "München" is found without the umlaut.
  EXPECT_THAT(hits("munchen"), ElementsAre(id));

  // Must come before the UPDATE: the call gets only the id, so it has to read the old words from
  // the row to take them out. After the change "munchen" would stay behind in the index.
  reindex_asset_fts(test.db, id);
  test.db.execute("UPDATE assets SET file_name = 'Wien.jpg', rel_path = 'Wien.jpg'");
  insert_asset_fts_row(test.db, id);
  EXPECT_THAT(hits("munchen"), IsEmpty());
  EXPECT_THAT(hits("wien"), ElementsAre(id));
}

}  // namespace
}  // namespace grove
