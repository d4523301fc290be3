/*
 * Fills the cache folder with files, lets the sweep run on the job threads, and compares what is
 * left once they are joined.
 */
#include "indexing/orphan_sweep.h"

#include "support/test_catalog.h"
#include "support/testing.h"

namespace grove {
namespace {

struct OrphanSweep : testing::Test, TestCatalog {
  void make_old_files(const std::vector<std::string>& names) {
    // An hour old, unlike files that make_file has just written, which the sweep spares.
    for (const std::string& name : names) set_modified_time(make_file(db.cache_folder() / name), {now_epoch() - 3600});
  }

  JobThreads jobs;
};

TEST_F(OrphanSweep, DeletesOnlyOldFilesOfRowsThatAreGone) {
  seed_asset(db, seed_root(db, "/photos"), "a.jpg");
  make_old_files({"thumbs_256/01/00/1.jpg", "thumbs_256/02/00/2.JPG", "thumbs_256/02/00/2.png", "thumbs_256/x.jpg",
                  "previews_1600/02/00/2.webp", "faces/1.png"});
  // No row 3 exists either; only its fresh time keeps this file.
  make_file(db.cache_folder() / "thumbs_256/03/00/3.jpg");

  start_orphan_cache_sweep(db, jobs);
  jobs.join();
  EXPECT_THAT(files_below(db.cache_folder()), ElementsAre("thumbs_256/01/00/1.jpg", "thumbs_256/02/00/2.png",
                                                          "thumbs_256/03/00/3.jpg", "thumbs_256/x.jpg"));
}

TEST_F(OrphanSweep, DoesNotStartOnHalfAListOfIds) {
  make_old_files({"thumbs_256/02/00/2.jpg"});
  // A temporary view hides the real table of that name. Its second id is no number, and a list cut
  // short there could make living assets look gone.
  db.execute_batch("CREATE TEMP VIEW assets (id) AS VALUES (1), ('damaged'), (3)");

  start_orphan_cache_sweep(db, jobs);
  jobs.join();
  EXPECT_THAT(files_below(db.cache_folder()), ElementsAre("thumbs_256/02/00/2.jpg"));
}

}  // namespace
}  // namespace grove
