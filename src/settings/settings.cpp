/*
 * Keeps the settings in memory behind a lock. The file is read once, at construction; `replace`
 * changes only memory, so a change outlasts the program only after `save_settings`.
 */
#include "settings/settings.h"

#include <algorithm>

#include "base/worker_pool.h"
#include "platform/pending_file.h"

namespace grove {
namespace {

AppSettings load_settings(const Path& path) {
  return ignoring_failure([&] { return from_json_text<AppSettings>(read_file(path)); })
      .value_or(default_settings(processor_count()));
}

}  // namespace

AppSettings default_settings(std::size_t processors) {
  // Half the processors, within 2 to 8: 1 gives 2, 12 give 6 and 32 give 8.
  return {.max_worker_threads = std::clamp<std::size_t>(processors / 2, 2, 8)};
}

SettingsStore::SettingsStore(Path settings_path)
    : settings_path_(std::move(settings_path)), settings_(load_settings(settings_path_)) {}

AppSettings SettingsStore::replace(AppSettings settings) {
  return std::exchange(*settings_.lock(), std::move(settings));
}

void SettingsStore::save_settings() const {
  const std::string text = indent_json(to_json(get()));
  // A folder that is still missing makes the write below fail.
  ignoring_failure([&] { create_folders(settings_path_.parent_path(), Readers::owner); });
  write_file_atomically(settings_path_, text, Durability::synced, Readers::owner);
}

}  // namespace grove
