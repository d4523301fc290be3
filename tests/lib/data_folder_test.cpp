/*
 * Checks which data folder the program chooses, when it takes over a catalog from a legacy folder,
 * and that what it writes there is closed to other users. The first tests point `XDG_DATA_HOME` at
 * a temporary home and compare the files in it before and after; the last one lets a whole app
 * write its data and then looks at the modes.
 */
#include "lib/data_folder.h"

#include <sys/stat.h>

#include "settings/settings.h"
#include "support/app/test_app.h"
#include "support/test_media.h"
#include "support/test_models.h"
#include "support/testing.h"

namespace grove {
namespace {

const std::string kOwn = "Tolvek/Tolvek frameGrove/data";
const std::string kFirstLegacy = "quillMere/quillMere/data";
const std::string kSecondLegacy = "Vastrelo/Vastrelo/data";
const std::string kCatalog = "/catalog.sqlite";

unsigned permissions_of(const Path& path) {
  return file_status(path, Links::keep).permissions;
}

/// What lies below `folder` that another user may read or enter, with its mode.
std::vector<std::string> open_to_others(const Path& folder) {
  std::vector<std::string> open;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // Any bit for group or others counts: 0640 & 0077 leaves 0040 and is listed, 0600 leaves 0 and
    // is not. The iterator skips `folder` itself, so its mode needs a check of its own.
    const unsigned mode = permissions_of(entry.path());
    if ((mode & (S_IRWXG | S_IRWXO)) != 0)
      open.push_back(fmt::format("{} {:o}", entry.path().lexically_relative(folder).string(), mode));
  }
  return open;
}

TEST(DataFolder, TakesOverALegacyCatalogOnlyWhenItHasNone) {
  struct Case {
    std::vector<std::string> before;
    std::string chosen;
    std::vector<std::string> after;
  };
  // In order: nothing there, so the own folder is named but not made; an own catalog wins; of two
  // legacy catalogs the first is moved and the second stays; an own folder that holds files but no
  // catalog is left alone, and the legacy one is used in place. The `after` lists are compared in
  // order, with upper case before lower.
  const Case cases[] = {
      {{}, kOwn, {}},
      {{kOwn + kCatalog, kFirstLegacy + kCatalog}, kOwn, {kOwn + kCatalog, kFirstLegacy + kCatalog}},
      {{kSecondLegacy + kCatalog, kFirstLegacy + kCatalog}, kOwn, {kOwn + kCatalog, kSecondLegacy + kCatalog}},
      {{kOwn + "/cache/1", kSecondLegacy + kCatalog}, kSecondLegacy, {kOwn + "/cache/1", kSecondLegacy + kCatalog}},
  };
  for (const auto& [before, chosen, after] : cases) {
    const TemporaryFolder home;
    const ScopedVariable user_data("XDG_DATA_HOME", home.path());
    // A blank value counts as no choice, and setting it also hides one from the environment of the
    // test run.
    const ScopedVariable blank_choice("TOLVEK_DATA_DIR", " \t");
    for (const std::string& file : before) make_file(home / file);

    EXPECT_EQ(resolve_data_folder(), home / chosen);
    EXPECT_EQ(files_below(home.path()), after);
  }
}

TEST(DataFolder, AChosenFolderIsTrimmedAndTakesNothingOver) {
  const TemporaryFolder home;
  const ScopedVariable user_data("XDG_DATA_HOME", home.path());
  // The no-break space in front has to go as well, not just ASCII blanks.
  const ScopedVariable choice("TOLVEK_DATA_DIR", "\u00A0 /somewhere/else ");
  make_file(home / (kFirstLegacy + kCatalog));

  EXPECT_EQ(resolve_data_folder(), "/somewhere/else");
  EXPECT_THAT(files_below(home.path()), ElementsAre(kFirstLegacy + kCatalog));
}

TEST(DataFolder, IsMadeForTheUserAloneWithTheFoldersAboveIt) {
  const TemporaryFolder home;
  ::chmod(home.path().c_str(), 0755);
  const Path data = home / ".local/share/Tolvek/Tolvek frameGrove/data";

  prepare_data_folder(data);
  // Goes up from `data` to `.local`, five folders in all, and stops before the home, which was
  // there already and must keep its 0755.
  for (Path folder = data; folder != home.path(); folder = folder.parent_path())
    EXPECT_EQ(permissions_of(folder), 0700U) << folder;
  EXPECT_EQ(permissions_of(home.path()), 0755U);

  ::chmod(data.c_str(), 0755);
  // A folder that exists already is tightened too.
  prepare_data_folder(data);
  EXPECT_EQ(permissions_of(data), 0700U);
}

TEST(DataFolder, KeepsAllThatTheProgramWritesToTheUser) {
  TestApp app;
  make_photo(app.folder / "photos/beach.jpg");
  const RootId root = app.link_folder(app.folder / "photos");
  app.call("ensure_hd_preview", json_object("assetId", app.asset_at(root, "beach.jpg")));
  app.call("update_settings", json_object("settings", AppSettings{.theme = "dark"}));
  app.call("import_ai_models_from_dir", json_object("dir", test_data("face-detector")));
  // Without files the next check would pass while proving nothing.
  ASSERT_GE(files_below(app.data_folder()).size(), 5U);

  EXPECT_THAT(open_to_others(app.data_folder()), IsEmpty());
  EXPECT_EQ(permissions_of(app.data_folder()), 0700U);

  ::chmod(app.data_folder().c_str(), 0755);
  app.restart();
  EXPECT_EQ(permissions_of(app.data_folder()), 0700U);
}

}  // namespace
}  // namespace grove
