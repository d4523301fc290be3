/*
 * Registers the commands for showing and exporting slideshows. An export is started by a task and
 * then followed through state shared in the app: one quick command copies its progress, another
 * sets its cancel flag. The monitor list hands out positions that the full-screen command later
 * passes back to the window.
 */
#include <algorithm>

#include "commands/app_state.h"
#include "commands/groups.h"
#include "slideshow/export_job.h"
#include "slideshow/music.h"

namespace grove {

struct MonitorEntry {
  std::uint64_t index = 0;
  std::string name;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool is_primary = false;
};
JSON_RECORD(MonitorEntry, index, name, width, height, is_primary);

namespace {

std::vector<MonitorEntry> list_monitors(const WindowHost& window) {
  std::vector<Monitor> monitors = window.monitors();
  // When the desktop calls no monitor primary, the first one stands in, so a list that is not
  // empty has a main screen. Only this local list is changed.
  if (!monitors.empty() && std::ranges::none_of(monitors, &Monitor::is_primary)) monitors.front().is_primary = true;

  std::vector<MonitorEntry> entries;
  for (const Monitor& monitor : monitors) {
    // The position in the window's own list, which enter_fullscreen counts by, so entries must not
    // be sorted or filtered here. It starts at 0 but the name at 1: a secondary monitor in second
    // place has index 1 and reads "Monitor 2 (TV / Zweitmonitor)".
    const std::size_t index = entries.size();
    const char* role = monitor.is_primary ? "Hauptbildschirm" : "TV / Zweitmonitor";
    entries.push_back(
        {index, fmt::format("Monitor {} ({})", index + 1, role), monitor.width, monitor.height, monitor.is_primary});
  }
  return entries;
}

void set_slideshow_fullscreen(WindowHost& window, std::optional<Count> monitor, bool fullscreen) {
  // Leaving ignores the monitor, and a failure here carries no prefix.
  if (!fullscreen) return window.leave_fullscreen();
  const auto index = monitor ? std::optional<std::size_t>(monitor->value) : std::nullopt;
  with_prefix("Vollbild fehlgeschlagen: ", [&] { window.enter_fullscreen(index); });
}

}  // namespace

void add_slideshow_commands(CommandTable& table) {
  // These two ask the disk for every file, so they are no quick commands.
  table.task("start_slideshow_export", {"req"}, [](AppState& app, const SlideshowExportRequest& request) {
    return start_slideshow_export({app.slideshow_export, app.events}, app.jobs, app.catalog_read, app.mounts,
                                  app.paths.data_dir, request);
  });
  table.task("list_audio_files_in_dir", {"dir"},
             [](AppState&, const std::string& dir) { return list_audio_files_in_dir(dir); });

  table.quick("get_slideshow_export_progress", {}, [](AppState& app) { return app.slideshow_export.progress.copy(); });

  // Sets the flag and returns at once, without waiting for the export to stop.
  table.quick("cancel_slideshow_export", {}, [](AppState& app) { app.slideshow_export.control.cancelled = true; });

  table.quick("list_monitors", {}, [](AppState& app) { return list_monitors(app.window); });

  table.quick("set_slideshow_fullscreen", {"monitorIndex", "fullscreen"},
              [](AppState& app, std::optional<Count> monitor, bool fullscreen) {
                set_slideshow_fullscreen(app.window, monitor, fullscreen);
              });
}

}  // namespace grove
