#include "lib/data_folder.h"

#include "support/testing.h"

namespace grove {
namespace {

const std::string kOwn = "Tolvek/Tolvek frameGrove/data";
const std::string kFirstLegacy = "quillMere/quillMere/data";
const std::string kSecondLegacy = "Vastrelo/Vastrelo/data";
const std::string kCatalog = "/catalog.sqlite";

TEST(DataFolder, TakesOverALegacyCatalogOnlyWhenItHasNone) {
  struct Case {
    std::vector<std::string> before;
    std::string chosen;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {{}, kOwn, {}},
      {{kOwn + kCatalog, kFirstLegacy + kCatalog}, kOwn, {kOwn + kCatalog, kFirstLegacy + kCatalog}},
      {{kSecondLegacy + kCatalog, kFirstLegacy + kCatalog}, kOwn, {kOwn + kCatalog, kSecondLegacy + kCatalog}},
      {{kOwn + "/cache/1", kSecondLegacy + kCatalog}, kSecondLegacy, {kOwn + "/cache/1", kSecondLegacy + kCatalog}},
  };
  for (const auto& [before, chosen, after] : cases) {
    const TemporaryFolder home;
    const ScopedVariable user_data("XDG_DATA_HOME", home.path());
    const ScopedVariable blank_choice("TOLVEK_DATA_DIR", " \t");
    for (const std::string& file : before) make_file(home / file);

    EXPECT_EQ(resolve_data_folder(), home / chosen);
    EXPECT_EQ(files_below(home.path()), after);
  }
}

TEST(DataFolder, AChosenFolderIsTrimmedAndTakesNothingOver) {
  const TemporaryFolder home;
  const ScopedVariable user_data("XDG_DATA_HOME", home.path());
  const ScopedVariable choice("TOLVEK_DATA_DIR", "\u00A0 /somewhere/else ");
  make_file(home / (kFirstLegacy + kCatalog));

  EXPECT_EQ(resolve_data_folder(), "/somewhere/else");
  EXPECT_THAT(files_below(home.path()), ElementsAre(kFirstLegacy + kCatalog));
}

}  // namespace
}  // namespace grove
