#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace grove {

/// What the scan and the watcher leave out of one root: the system's own folders, trash cans, our data folder, our
/// unfinished files, and names that contain one of the user's patterns. Names are compared without regard to case.
/// The root's own name does not count. Any thread.
class SkipRules {
 public:
  /// Asks the disk where the folders really lie.
  SkipRules(const Path& root_folder, const std::vector<std::string>& exclude_patterns, const Path& data_folder);

  /// For a walk, which has tested the folders above the entry already.
  bool skips_entry(std::string_view rel_path) const;

  /// Whether the entry or any folder between it and the root is left out.
  bool skips_path(std::string_view rel_path) const;

 private:
  bool skips_name(std::string_view name) const;
  bool lies_in_skipped_folder(std::string_view rel_path) const;

  std::vector<std::string> lower_case_patterns_;
  /// Relative to the root; empty when the root itself lies inside one.
  std::vector<std::string> skipped_folders_;
};

}  // namespace grove
