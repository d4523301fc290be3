/*
 * Checks both ways between the catalog and the XMP sidecars beside the photos: write-back of
 * ratings, labels and tags, and their import. The fixture seeds one root that may be read and
 * written. A test adds photos, brings disk or catalog into some state, then calls
 * write_asset_sidecar, SidecarWriteBack or import_xmp_sidecars and compares files and rows.
 * Write-back runs on JobThreads, so its result may be looked at only after join(), while the
 * import returns its count when it is done. Listing the files afterwards shows sidecars that
 * should not have been written.
 */
#include "organise/sidecars.h"

#include <future>

#include "db/asset_flags.h"
#include "db/asset_paths.h"
#include "db/assets.h"
#include "db/tags.h"
#include "organise/relocation.h"
#include "support/swapping_process.h"
#include "support/test_catalog.h"
#include "support/test_mounts.h"
#include "support/testing.h"
#include "xmp/sidecar_file.h"

namespace grove {
namespace {

// The base classes are built before the members, so folder and db exist when photos and root are
// initialised. Keep photos ahead of root, which is seeded with it.
struct Sidecars : testing::Test, TestCatalog {
  TestMounts mounts;
  const Path photos = folder / "photos";
  const RootId root = seed_root(db, photos, {.xmp_mode = "read_write"});

  // Makes both the file and its row, so a test that wants the two to disagree changes one of them
  // afterwards.
  AssetId add_photo(const std::string& rel_path) {
    make_file(photos / rel_path);
    return seed_asset(db, root, rel_path);
  }

  // Puts the catalog's state into the type a sidecar is read into, so that one comparison covers
  // tags, label and rating. Tags are full paths, as in "Places > Paris".
  SidecarData in_catalog(AssetId id) {
    const Asset asset = select_asset_detail(db, id).value().item;
    SidecarData data{{}, asset.color_label, asset.rating};
    for (const Tag& tag : fetch_asset_tags(db, id)) data.tags.push_back(tag.full_path);
    return data;
  }
};

TEST_F(Sidecars, OneWrittenWhileItsPhotoMovesEndsBesideThePhoto) {
  const AssetId id = add_photo("a.jpg");
  update_asset_rating(db, id, 3);
  const OpenFolder open = OpenFolder::open(photos);
  const Relocation relocation{id, open, "a.jpg", open, "b.jpg", place_in_root(root, "b.jpg"), true};
  // Declared outside the callback because a future from std::async waits in its destructor.
  // Inside, it would hold the move up until the writer was done, and a writer that waits for the
  // move would never be.
  std::future<std::optional<Path>> written;
  EXPECT_TRUE(relocate_asset(
      catalog, relocation, [&](const OpenFolder& from, const Path& name, const OpenFolder& to, const Path& new_name) {
        written = std::async(std::launch::async, [&] { return write_asset_sidecar(catalog, mounts, id); });
        // Time for the writer to get ahead of the move, if nothing holds it back. The outcome must not depend on it.
        written.wait_for(std::chrono::milliseconds(200));
        return move_file(from, name, to, new_name);
      }));

  EXPECT_EQ(written.get(), photos / "b.jpg.xmp");
  // The full list also rules out a sidecar left behind as a.jpg.xmp.
  EXPECT_THAT(files_below(photos), ElementsAre("b.jpg", "b.jpg.xmp"));
}

TEST_F(Sidecars, WriteBackGoesOnAfterASidecarItCannotMerge) {
  // The photo that can be written comes last, so its sidecar appears only if the work goes on past
  // both the broken sidecar and the id without a row.
  const std::vector ids{add_photo("broken.jpg"), AssetId(99), add_photo("a.jpg")};
  make_file(photos / "broken.xmp", "<cut");

  JobThreads jobs;
  SidecarWriteBack write_back(catalog, mounts, jobs);
  // The changes go through the connection handed to the callback, which hides the fixture's db of
  // the same name.
  write_back.write_after(ids, [&](CatalogConnection& db) {
    update_asset_rating(db, ids[2], 4);
    update_asset_color_label(db, ids[2], "red");
    assign_tag_to_assets_tx(db, ids, "Travel > Paris");
  });
  jobs.join();
  EXPECT_EQ(read_sidecar(photos / "a.jpg"), (SidecarData{{"Travel > Paris"}, "red", 4}));
  EXPECT_EQ(read_file(photos / "broken.xmp"), "<cut");
}

TEST_F(Sidecars, AnUnwrittenSidecarWaitsForTheNextStartUnlessItIsNoLongerWanted) {
  const AssetId id = add_photo("a.jpg");
  // A write still owed is a row in app_meta whose key is "sidecar:" followed by the asset's id.
  const auto waiting = [&] { return db.prepare("SELECT 1 FROM app_meta WHERE key = 'sidecar:' || ?1", {id}).step(); };
  const struct {
    const char* obstacle;
    const char* removal;
    // Whether the owed write outlives the obstacle. An offline volume, a read-only root or an
    // absent file may change back, but under mode 'read' no sidecar is wanted, so nothing is kept
    // for later.
    bool waits;
  } cases[] = {
      {"UPDATE volumes SET is_online = 0", "UPDATE volumes SET is_online = 1", true},
      {"UPDATE root_folders SET read_only = 1", "UPDATE root_folders SET read_only = 0", true},
      {"UPDATE assets SET rel_path = 'moved.jpg'", "UPDATE assets SET rel_path = 'a.jpg'", true},
      {"UPDATE root_folders SET xmp_mode = 'read'", "UPDATE root_folders SET xmp_mode = 'read_write'", false},
  };
  // The rating goes up by one with each case, so a sidecar left by the case before cannot pass for
  // a new one.
  for (int rating = 1; const auto& [obstacle, removal, waits] : cases) {
    db.execute(obstacle);
    {
      JobThreads jobs;
      SidecarWriteBack write_back(catalog, mounts, jobs);
      write_back.write_after({&id, 1}, [&](CatalogConnection& db) { update_asset_rating(db, id, rating); });
      jobs.join();
    }
    EXPECT_EQ(waiting(), waits) << obstacle;
    db.execute(removal);
    {
      // New objects stand for the next start: they know nothing of the earlier change except what
      // the catalog has kept.
      JobThreads jobs;
      SidecarWriteBack write_back(catalog, mounts, jobs);
      write_back.take_up_waiting();
      jobs.join();
    }
    EXPECT_FALSE(waiting()) << obstacle;
    // The first three cases find their own rating, 1 to 3, in the sidecar. In the fourth the
    // catalog holds 4 but the file still 3, so the comparison is false, as waits is. The increment
    // has to stay in a line that every case reaches.
    EXPECT_EQ(read_sidecar(photos / "a.jpg").value_or(SidecarData()).rating == rating++, waits) << obstacle;
  }
}

TEST_F(Sidecars, WriteBackNeedsLeaveAndAFile) {
  const AssetId id = add_photo("inner/a.jpg");
  for (const char* obstacle : {"UPDATE root_folders SET xmp_mode = 'read'", "UPDATE root_folders SET xmp_mode = 'off'",
                               "UPDATE root_folders SET read_only = 1", "UPDATE volumes SET is_online = 0",
                               "UPDATE assets SET rel_path = 'inner/gone.jpg'"}) {
    // The obstacle is rolled back after the check, so each one is tried alone against the seeded
    // state.
    db.execute_batch(fmt::format("BEGIN; {}", obstacle));
    EXPECT_EQ(write_asset_sidecar(catalog, mounts, id), std::nullopt) << obstacle;
    db.execute_batch("ROLLBACK");
  }
  // The folder is still there with its photo, but the volume at its path now has another uuid.
  mounts.mount({.mount_path = photos, .uuid = "another card"});
  EXPECT_EQ(write_asset_sidecar(catalog, mounts, id), std::nullopt);
  mounts.unmount(photos);

  // The photo belongs to the outer, writable root, yet lies in a folder that is also a read-only
  // root. The stricter one decides.
  seed_root(db, photos / "inner", {.read_only = true});
  EXPECT_EQ(write_asset_sidecar(catalog, mounts, id), std::nullopt);
  EXPECT_THAT(files_below(photos), ElementsAre("inner/a.jpg"));
}

TEST_F(Sidecars, WriteBackLeavesAFileSavedAnewUnderTheNameAlone) {
  const AssetId id = add_photo("a.jpg");
  store_file_identity(db, id, file_status(photos / "a.jpg", Links::keep).identity);
  // With the stored identity still matching, the write succeeds. This shows that the refusal below
  // comes from the exchanged file.
  EXPECT_EQ(write_asset_sidecar(catalog, mounts, id), photos / "a.jpg.xmp");
  // Removed so that a sidecar found at the end could only come from the second call.
  remove_file(photos / "a.jpg.xmp");

  // Another program saves a photo of its own under the name, as editors save: a new file, renamed over the old.
  std::filesystem::rename(make_file(photos / "new.jpg", "another photo"), photos / "a.jpg");
  EXPECT_EQ(write_asset_sidecar(catalog, mounts, id), std::nullopt);
  EXPECT_THAT(files_below(photos), ElementsAre("a.jpg"));
}

TEST_F(Sidecars, WriteBackFollowsNoLinkOutOfTheRoot) {
  const AssetId inner = add_photo("inner/a.jpg");
  const AssetId linked = add_photo("b.jpg");
  update_asset_rating(db, inner, 4);
  update_asset_rating(db, linked, 4);
  // Another program puts links in place of a folder and of a file.
  const Path elsewhere = folder / "elsewhere";
  // The links lead to files of the right names, so a write that followed them would find its photo
  // and leave a sidecar here.
  make_file(elsewhere / "a.jpg");
  make_file(elsewhere / "b.jpg");
  std::filesystem::remove_all(photos / "inner");
  std::filesystem::create_directory_symlink(elsewhere, photos / "inner");
  remove_file(photos / "b.jpg");
  std::filesystem::create_symlink(elsewhere / "b.jpg", photos / "b.jpg");

  for (const AssetId id : {inner, linked}) EXPECT_EQ(write_asset_sidecar(catalog, mounts, id), std::nullopt);
  EXPECT_THAT(files_below(elsewhere), ElementsAre("a.jpg", "b.jpg"));
}

TEST_F(Sidecars, ImportOnlyAdds) {
  const std::vector ids{add_photo("full.jpg"), add_photo("empty.jpg"), add_photo("none.jpg"), add_photo("missing.jpg")};
  // The comparison yields 1 for missing.jpg and 0 for the rest, so one statement marks just that
  // photo as missing.
  db.execute("UPDATE assets SET rating = 3, color_label = 'blue', is_missing = (rel_path = 'missing.jpg')");
  assign_tag_to_assets_tx(db, ids, "Mine");
  // The tag "/" has no name between its separators and must add nothing.
  write_sidecar_file(photos / "full.jpg", {{"/", "Places > Paris"}, "red", 5});
  write_sidecar_file(photos / "empty.jpg", {});
  write_sidecar_file(photos / "missing.jpg", {.rating = 1});

  std::stop_source closing;
  // Stopped before it begins, the import must apply nothing, although sidecars are waiting.
  closing.request_stop();
  EXPECT_EQ(import_xmp_sidecars(catalog, mounts, root, closing.get_token()), 0);

  // Counted are full.jpg and empty.jpg, whose sidecar is read but changes nothing. The photo
  // marked missing is left out even though its sidecar exists.
  EXPECT_EQ(import_xmp_sidecars(catalog, mounts, root), 2);
  // Tags are joined with those already there, while a label and a rating given by the sidecar
  // replace blue and 3.
  EXPECT_EQ(in_catalog(ids[0]), (SidecarData{{"Mine", "Places > Paris"}, "red", 5}));
  for (const AssetId id : std::span(ids).subspan(1)) EXPECT_EQ(in_catalog(id), (SidecarData{{"Mine"}, "blue", 3}));

  db.execute("UPDATE root_folders SET xmp_mode = 'off'");
  EXPECT_EQ(import_xmp_sidecars(catalog, mounts, root), 0);
  // The mode goes back to one that allows reading, so that only the offline volume can explain the
  // 0.
  db.execute_batch("UPDATE root_folders SET xmp_mode = 'read'; UPDATE volumes SET is_online = 0");
  EXPECT_EQ(import_xmp_sidecars(catalog, mounts, root), 0);
  EXPECT_EQ(failure_of([&] { import_xmp_sidecars(catalog, mounts, RootId(99)); }), "Ordner nicht gefunden");
}

TEST_F(Sidecars, ImportTakesNoPathDeeperThanAPersonKeeps) {
  // Each level is a tag, named by all above it: a path of a few kilobytes would fill megabytes of the catalog.
  const AssetId id = add_photo("a.jpg");
  std::string stranger;
  for (int level = 0; level < 2'000; ++level) stranger += "L/";
  std::string deep = "Deep";
  // Starting from one name, 63 more make a path of 64 levels, which is still taken whole.
  for (int level = 1; level < 64; ++level) deep += " > Deep";
  write_sidecar_file(photos / "a.jpg", {{stranger, "Places > Paris", deep}, {}, {}});

  EXPECT_EQ(import_xmp_sidecars(catalog, mounts, root), 1);
  EXPECT_THAT(in_catalog(id).tags, UnorderedElementsAre("Places > Paris", deep));
  // Two tags for "Places > Paris" and 64 for the deep path. The path of 2,000 levels leaves not
  // even its upper levels behind.
  EXPECT_EQ(db.query_value<int>("SELECT COUNT(*) FROM tags"), 66);
}

// Each path starts with a name of its own, so no two share a tag: tag_paths(2, 3) gives "K0 > L1 >
// L2" and "K1 > L1 > L2", six tags in all.
std::vector<std::string> tag_paths(std::size_t count, int levels) {
  std::vector<std::string> paths;
  for (std::size_t path = 0; path < count; ++path) {
    std::string name = fmt::format("K{}", path);
    for (int level = 1; level < levels; ++level) name += fmt::format(" > L{}", level);
    paths.push_back(name);
  }
  return paths;
}

std::string beyond_its_size(const SidecarData& data) {
  // The padding alone is as large as the bound, so the whole exceeds it whatever the data. Being
  // an XML comment, it leaves size as the only ground for refusal.
  return render_sidecar_xmp(data) + "<!-- " + std::string(kLargestSidecar, ' ') + " -->\n";
}

// Each level counts as the tag it is. A sidecar beyond the bounds is passed over, and the others are imported.
TEST_F(Sidecars, ImportPassesOverASidecarBeyondTheBounds) {
  const std::vector ids{add_photo("a.jpg"), add_photo("b.jpg"), add_photo("c.jpg")};
  write_sidecar_file(photos / "a.jpg", {.rating = 2});
  // 1,000 paths of 5 levels make 5,000 tags, which is just within the bound.
  write_sidecar_file(photos / "b.jpg", {tag_paths(1'000, 5), {}, 4});
  EXPECT_EQ(import_xmp_sidecars(catalog, mounts, root), 2);
  EXPECT_EQ(db.query_value<int>("SELECT COUNT(*) FROM tags"), 5'000);

  // Emptied so that the second import is counted from nothing.
  db.execute_batch("DELETE FROM asset_tags; DELETE FROM tags; UPDATE assets SET rating = 0");
  // 2,000 paths would pass if only paths were counted, and 64 levels are not too deep, but
  // together they name 128,000 tags.
  write_sidecar_file(photos / "b.jpg", {tag_paths(2'000, 64), {}, 4});
  make_file(photos / "c.jpg.xmp", beyond_its_size({{"Large"}, {}, 5}));
  EXPECT_EQ(import_xmp_sidecars(catalog, mounts, root), 1);
  EXPECT_EQ(db.query_value<int>("SELECT COUNT(*) FROM tags"), 0);
  // A refused sidecar gives nothing at all: its rating of 4 or 5 is not taken either.
  EXPECT_THAT(db.query_values<int>("SELECT rating FROM assets ORDER BY rel_path"), ElementsAre(2, 0, 0));
}

// What the import would not read is another program's or the user's own, however the catalog differs from it.
TEST_F(Sidecars, WriteBackLeavesASidecarThatTheImportRefusesByteForByte) {
  const std::vector ids{add_photo("many.jpg"), add_photo("large.jpg")};
  std::vector<std::string> keywords;
  // Each keyword is a single level, so 6,000 of them are 6,000 tags, above the 5,000 allowed.
  for (int keyword = 0; keyword < 6'000; ++keyword) keywords.push_back(fmt::format("Keyword {}", keyword));
  write_sidecar_file(photos / "many.jpg", {keywords, {}, 1});
  make_file(photos / "large.jpg.xmp", beyond_its_size({.rating = 1}));
  const std::vector<std::string> before{read_file(photos / "many.jpg.xmp"), read_file(photos / "large.jpg.xmp")};

  JobThreads jobs;
  SidecarWriteBack write_back(catalog, mounts, jobs);
  write_back.write_after(ids, [&](CatalogConnection& db) {
    for (const AssetId id : ids) update_asset_rating(db, id, 4);
  });
  jobs.join();
  // Megabytes each, which a difference would print whole.
  EXPECT_TRUE(read_file(photos / "many.jpg.xmp") == before[0]);
  EXPECT_TRUE(read_file(photos / "large.jpg.xmp") == before[1]);
  // The catalog keeps the new ratings though neither could be written to its sidecar.
  EXPECT_THAT(db.query_values<int>("SELECT rating FROM assets"), ElementsAre(4, 4));
  EXPECT_THAT(files_below(photos), ElementsAre("large.jpg", "large.jpg.xmp", "many.jpg", "many.jpg.xmp"));
  // Called directly, the write fails with the reason and the path. An empty result is for photos
  // that are not to be written.
  EXPECT_EQ(failure_of([&] { write_asset_sidecar(catalog, mounts, ids[0]); }),
            "XMP-Sidecar schreiben fehlgeschlagen: Die XMP-Datei nennt mehr als 5000 Schlagwörter und wird nicht "
            "übernommen: " +
                (photos / "many.jpg.xmp").native());
}

TEST_F(Sidecars, ImportReadsNoSidecarThroughALink) {
  // A stranger's XMP files outside the root, and links to them inside: in place of a sidecar, and of a folder.
  const Path elsewhere = folder / "elsewhere";
  make_file(elsewhere / "b.jpg");
  write_sidecar_file(elsewhere / "b.jpg", {{"Outside"}, {}, 5});
  const AssetId linked = add_photo("a.jpg");
  std::filesystem::create_symlink(elsewhere / "b.jpg.xmp", photos / "a.jpg.xmp");
  // The row keeps its path trip/b.jpg, which after the exchange leads through the link to a photo
  // and a sidecar outside.
  const AssetId inner = add_photo("trip/b.jpg");
  std::filesystem::remove_all(photos / "trip");
  std::filesystem::create_directory_symlink(elsewhere, photos / "trip");
  const AssetId own = add_photo("c.jpg");
  write_sidecar_file(photos / "c.jpg", {{"Inside"}, {}, 3});

  EXPECT_EQ(import_xmp_sidecars(catalog, mounts, root), 1);
  EXPECT_EQ(in_catalog(own), (SidecarData{{"Inside"}, {}, 3}));
  for (const AssetId id : {linked, inner}) EXPECT_EQ(in_catalog(id), SidecarData{.rating = 0});
}

TEST_F(Sidecars, ImportTakesNothingFromOutsideWhileAFolderIsSwappedForALink) {
  const AssetId id = add_photo("trip/a.jpg");
  write_sidecar_file(photos / "trip/a.jpg", {{"Inside"}, {}, 1});
  const Path elsewhere = folder / "elsewhere";
  // The same names on both sides let the path trip/a.jpg resolve whichever folder is in place at
  // the moment.
  std::filesystem::copy(photos / "trip", elsewhere);
  write_sidecar_file(elsewhere / "a.jpg", {{"Outside"}, {}, 5});
  std::filesystem::create_directory_symlink(elsewhere, photos / "trip-link");

  constexpr int kImports = 40;
  SwappingProcess swapper(photos / "trip", photos / "trip-link");
  int applied = 0;
  for (int import = 0; import < kImports; ++import) {
    // Spreads the imports over the swapping: the second starts after at least 500 swaps, the last
    // after 19,500.
    wait_until([&] { return swapper.swaps() >= 500U * import; });
    applied += static_cast<int>(import_xmp_sidecars(catalog, mounts, root));
  }
  swapper.stop();
  // How many imports catch the real folder is up to chance. One is enough for the inside values,
  // and with none the photo must be untouched.
  EXPECT_EQ(in_catalog(id), (SidecarData{applied > 0 ? std::vector<std::string>{"Inside"} : std::vector<std::string>{},
                                         {},
                                         applied > 0 ? 1 : 0}));
  // Looks at the tags themselves, since a tag from outside could have been created without being
  // assigned.
  EXPECT_EQ(db.query_value<int>("SELECT COUNT(*) FROM tags WHERE name = 'Outside'"), 0);
}

}  // namespace
}  // namespace grove
