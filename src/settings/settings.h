#pragma once

#include "base/guarded.h"
#include "base/json.h"
#include "platform/paths.h"

namespace grove {

struct FeatureFlags {
  bool timeline_view = true;
  bool on_this_day = true;
  bool folder_tree = true;
  bool albums_and_smart_albums = true;
  bool culling_and_tags = true;
  bool offline_map = true;
  bool live_burst_stacking = true;
  bool advanced_filters = true;
  bool ai_face_recognition = true;
  bool ai_semantic_search = false;
  bool archive_converter = true;
  bool slideshow_studio = true;
};
JSON_RECORD(FeatureFlags, timeline_view, on_this_day, folder_tree, albums_and_smart_albums, culling_and_tags,
            offline_map, (live_burst_stacking, .defaulted = true, .alias = "raw_jpg_stacking"), advanced_filters,
            ai_face_recognition, ai_semantic_search, archive_converter, slideshow_studio);

/// Everything the user sets. Values are stored as they arrive: whoever uses one bounds it.
struct AppSettings {
  FeatureFlags features;
  std::string theme = "light";
  bool theme_explicit = false;
  std::optional<std::string> canvas_bg;
  std::string language = "en";
  std::uint64_t max_worker_threads = 2;
  std::uint64_t preview_cache_limit_mb = 4096;
  bool filename_date_heuristic = true;
  std::vector<RootId> root_order;
  std::vector<AlbumId> album_order;
  std::vector<RootId> excluded_timeline_roots;
};
JSON_RECORD(AppSettings, features, (theme, .defaulted = true), (theme_explicit, .defaulted = true),
            (canvas_bg, .defaulted = true), (language, .defaulted = true), max_worker_threads, preview_cache_limit_mb,
            filename_date_heuristic, (root_order, .defaulted = true), (album_order, .defaulted = true),
            (excluded_timeline_roots, .defaulted = true));

/// The settings of a new installation on a machine with that many logical processors.
AppSettings default_settings(std::size_t processors);

/// The current settings and their file. Any thread.
class SettingsStore {
 public:
  /// Reads the file. If it is missing or in any way broken, the defaults hold and the file stays as it is.
  explicit SettingsStore(Path settings_path);

  AppSettings get() const { return settings_.copy(); }

  /// Replaces the settings in memory, and answers the former ones.
  AppSettings replace(AppSettings settings);

  /// Writes the current settings. On failure the file keeps its former content.
  void save_settings() const;

 private:
  const Path settings_path_;
  Guarded<AppSettings> settings_;
};

}  // namespace grove
