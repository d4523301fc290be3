#pragma once

#include "lib/application.h"
#include "lib/headless_window.h"
#include "measure.h"
#include "platform/temporary_folder.h"
#include "support/recorded_events.h"

namespace grove {

/// The back end on a copy of the `LargeCatalog`, driven through its commands.
class LargeCatalogApp {
 public:
  /// `mounts` must outlive it.
  explicit LargeCatalogApp(const MountTable& mounts = system_mount_table());

  AppState& state() { return application_->state(); }

  /// Answers the result's JSON, or throws the message as a `Failure`. Any thread.
  std::string call(const std::string& command, const std::string& args);

  /// Sends all the calls at once, as the page sends a round of reloads, and answers how long each took to answer.
  std::vector<Milliseconds> answer_times(const std::vector<std::pair<std::string, std::string>>& calls);

  /// Counts the assets that the grid shows: a yardstick to be timed in turns with the work that it measures.
  Timed count_assets();

 private:
  TemporaryFolder folder_;
  RecordedEvents events_;
  HeadlessWindow window_;
  std::optional<Application> application_;
};

}  // namespace grove
