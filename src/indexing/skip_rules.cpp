/*
 * Turns the user's patterns and our own folders into tests on paths relative to the root. The
 * constructor does all the work on the disk; after it the two lists are only read. Both public
 * questions rest on the same two tests, one on a single name and one on the place below the root.
 */
#include "indexing/skip_rules.h"

#include <algorithm>

#include "base/text.h"
#include "platform/environment.h"
#include "platform/pending_file.h"

namespace grove {
namespace {

constexpr std::string_view kSkipNames[] = {
    "$recycle.bin", "system volume information", "@eadir", ".git", ".trashes", "thumbs.db", ".trash", "lost+found"};

/// Followed by a user's id.
constexpr std::string_view kUserTrashPrefix = ".trash-";

// A listed name must match in full, and a user's trash needs a number behind the prefix:
// ".trash-1000" counts, ".trash-old" does not.
bool is_system_name(std::string_view lower_case_name) {
  return std::ranges::count(kSkipNames, lower_case_name) > 0 ||
         (lower_case_name.starts_with(kUserTrashPrefix) &&
          parse_integer(lower_case_name.substr(kUserTrashPrefix.size())));
}

}  // namespace

SkipRules::SkipRules(const Path& root_folder, const std::vector<std::string>& exclude_patterns,
                     const Path& data_folder) {
  for (const std::string& pattern : exclude_patterns) {
    // An empty pattern would be found in every name and leave out the whole root.
    if (!pattern.empty()) lower_case_patterns_.push_back(to_lower(pattern));
  }

  const auto skip_folder = [&, root = normalize_path(root_folder)](const Path& folder) {
    const Path real = normalize_path(folder);
    if (is_path_inside(root, real)) {
      skipped_folders_.emplace_back();
    } else if (is_path_inside(real, root)) {
      skipped_folders_.push_back(real.lexically_relative(root));
    }
  };
  skip_folder(data_folder);
  if (const auto home_data = user_data_folder()) skip_folder(*home_data / "Trash");
}

// Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is taken as the
// name.
bool SkipRules::skips_entry(std::string_view rel_path) const {
  return skips_name(rel_path.substr(rel_path.rfind('/') + 1)) || lies_in_skipped_folder(rel_path);
}

bool SkipRules::skips_path(std::string_view rel_path) const {
  return std::ranges::any_of(split(rel_path, "/"), [&](std::string_view name) { return skips_name(name); }) ||
         lies_in_skipped_folder(rel_path);
}

bool SkipRules::skips_name(std::string_view name) const {
  const std::string lower = to_lower(name);
  const auto is_contained = [&](const std::string& pattern) { return lower.find(pattern) != std::string::npos; };
  return is_system_name(lower) || std::ranges::any_of(lower_case_patterns_, is_contained) || is_unfinished_output(name);
}

bool SkipRules::lies_in_skipped_folder(std::string_view rel_path) const {
  return std::ranges::any_of(skipped_folders_, [&](const std::string& folder) {
    // The slash test keeps a skipped "data" from covering "database/a.jpg" too.
    return folder.empty() ||
           (rel_path.starts_with(folder) && (rel_path.size() == folder.size() || rel_path[folder.size()] == '/'));
  });
}

}  // namespace grove
