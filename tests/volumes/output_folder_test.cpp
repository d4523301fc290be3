#include "volumes/output_folder.h"

#include "support/test_catalog.h"
#include "support/testing.h"

namespace grove {
namespace {

struct OutputFolder : testing::Test, TestCatalog {
  OutputFolder() {
    create_folders(folder / "photos/Archiv");
    std::filesystem::create_symlink(folder / "photos/Archiv", folder / "link");
    seed_root(db, folder / "photos", {.display_name = "Alles"});
    seed_root(db, folder / "photos/Archiv", {.display_name = "Archiv", .read_only = true});
  }

  Path check(const Path& path) { return check_output_dir(path.native(), folder / "data", catalog); }
};

TEST_F(OutputFolder, RefusesEveryWayIntoAProtectedFolder) {
  EXPECT_EQ(failure_of([&] { check(""); }), "Kein gültiger Zielpfad angegeben.");
  EXPECT_EQ(failure_of([&] { check(folder / "data/new/deeper"); }),
            "Speichern im Anwendungsdaten-Ordner ist nicht erlaubt.");
  for (const char* way : {"photos/Archiv/", "link/new", "missing/../link", "link/../Archiv/x"}) {
    EXPECT_EQ(failure_of([&] { check(folder / way); }),
              "Zielordner liegt in einem schreibgeschützten Archiv ('Archiv').")
        << way;
  }
}

TEST_F(OutputFolder, AnswersTheRealPathOfAnyOther) {
  EXPECT_EQ(check(folder / "link/../Archiv2/./new"), folder / "photos/Archiv2/new");
  EXPECT_EQ(check(folder / "photos/archiv"), folder / "photos/archiv");
}

TEST_F(OutputFolder, RefusesWhenARootCannotBeRead) {
  db.execute("UPDATE root_folders SET rel_path = x'00' WHERE read_only");
  EXPECT_THROW(check(folder / "anywhere"), Failure);
}

}  // namespace
}  // namespace grove
