/*
 * Loads settings from files of an older form, from damaged ones and from none of the known
 * defaults' limits, and compares the saved text or the resulting values.
 */
#include "settings/settings.h"

#include "base/text.h"
#include "base/worker_pool.h"
#include "support/testing.h"

namespace grove {
namespace {

// As an older version wrote it.
constexpr std::string_view kOldFile = R"({
  "features": {"timeline_view": true, "on_this_day": true, "folder_tree": true, "albums_and_smart_albums": true,
    "culling_and_tags": true, "offline_map": true, "raw_jpg_stacking": false, "advanced_filters": true,
    "ai_face_recognition": true, "ai_semantic_search": true, "archive_converter": true, "slideshow_studio": true},
  "max_worker_threads": 0, "preview_cache_limit_mb": 7, "filename_date_heuristic": false, "forgotten": [1]})";

TEST(Settings, AnOlderFileIsReadAndSavedInTodaysForm) {
  const TemporaryFolder folder;
  const Path file = make_file(folder / "settings.json", kOldFile);
  // Reading and saving without a change is enough to bring the file into the new form.
  SettingsStore(file).save_settings();

  // The old file has no such key, yet it has to appear in the saved one.
  EXPECT_THAT(read_file(file), HasSubstr("\n    \"live_burst_stacking\": false,\n"));
  // The text is compared to its very end, so the key "forgotten" must be gone and new keys must
  // have their defaults. The 0 and the 7 stay as they were read.
  EXPECT_THAT(read_file(file), testing::EndsWith(R"(
  },
  "theme": "light",
  "theme_explicit": false,
  "canvas_bg": null,
  "language": "en",
  "max_worker_threads": 0,
  "preview_cache_limit_mb": 7,
  "filename_date_heuristic": false,
  "root_order": [],
  "album_order": [],
  "excluded_timeline_roots": []
})"));
}

TEST(Settings, ABrokenFileGivesAllTheDefaultsAndStaysAsItIs) {
  const std::string good(kOldFile);
  // Trailing text, a byte order mark, a feature under an unknown name, and a fraction where an
  // integer belongs. One such fault discards the whole file, including values that could be read.
  for (const std::string& text :
       {good + "x", "\xEF\xBB\xBF" + good, replace_all(good, "offline_map", "x"), replace_all(good, "7", "7.0")}) {
    const TemporaryFolder folder;
    const Path file = make_file(folder / "settings.json", text);
    EXPECT_EQ(to_json(SettingsStore(file).get()), to_json(default_settings(processor_count())));
    // Loading alone may not overwrite the file, or its content would be lost to the defaults.
    EXPECT_EQ(read_file(file), text);
  }
}

TEST(Settings, HalfTheProcessorsWorkButAtLeastTwoAndAtMostEight) {
  // Half of 5 is rounded down to 2 and half of 7 to 3. Half of 0 is raised to 2, and the 32 of 64
  // processors are cut to 8.
  for (const auto& [processors, workers] : {std::pair(0U, 2U), {5, 2}, {7, 3}, {64, 8}})
    EXPECT_EQ(default_settings(processors).max_worker_threads, workers);
}

}  // namespace
}  // namespace grove
