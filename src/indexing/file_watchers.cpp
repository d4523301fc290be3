/*
 * Keeps folder watchers in step with the list of roots and forwards the changes that matter into
 * one channel. A restart first drops the watchers that no longer fit their root, then starts those
 * that are lacking. Each watcher has its own copy of the root and its own filter, which decides
 * both which folders are watched and which changes are sent.
 */
#include "indexing/file_watchers.h"

#include <algorithm>

#include "base/text.h"
#include "indexing/skip_rules.h"
#include "media/classification.h"

namespace grove {
namespace {

/// Tells what matters in one root. Only for its watcher's thread.
class ChangeFilter {
 public:
  ChangeFilter(std::shared_ptr<const Root> root, Path data_folder)
      : root_(std::move(root)), data_folder_(std::move(data_folder)) {}

  // The rules are built once and kept, so new exclude patterns take effect only through a new
  // watcher, which `still_serves` brings about.
  bool wants(const std::string& rel_path) {
    // Made this late because that asks the disk, and no command may wait for a dead share.
    if (!rules_) rules_.emplace(root_->abs_path, root_->exclude_patterns, data_folder_);
    return is_valid_utf8(rel_path) && !rules_->skips_path(rel_path);
  }

  bool matters(const FolderChange& change) {
    using enum FolderChange::Kind;
    if (change.kind == overflow) return true;
    // Only a change to a file is judged by its media type here. A rename is let through to the
    // path check, since it may concern a folder.
    if (change.kind == file && !classify_media_file(change.path)) return false;
    return wants(change.path) && (change.kind != renamed || wants(change.new_path));
  }

 private:
  const std::shared_ptr<const Root> root_;
  const Path data_folder_;
  std::optional<SkipRules> rules_;
};

// The callbacks share ownership of the root and the filter, but hold the channel by reference, so
// it must outlive the watcher. `WatcherState` declares the channel first and thus destroys it
// last.
RootWatch start_root_watch(const Root& wanted, Channel<WatchEvent>& channel, const Path& data_folder) {
  const auto root = std::make_shared<const Root>(wanted);
  const auto filter = std::make_shared<ChangeFilter>(root, data_folder);
  const auto wants_folder = [filter](const std::string& rel_path) { return filter->wants(rel_path); };
  const auto forward_watch_event = [filter, root, &channel](FolderChange change) {
    if (filter->matters(change)) channel.send({root, std::move(change)});
  };
  return {root,
          std::make_unique<FolderWatcher>(root->abs_path, FolderWatcher::Listener{wants_folder, forward_watch_event})};
}

bool still_serves(const RootWatch& watch, const Root& root) {
  return root.is_online && !watch.watcher->has_ended() && watch.root->abs_path == root.abs_path &&
         watch.root->volume_uuid == root.volume_uuid && watch.root->exclude_patterns == root.exclude_patterns;
}

void start_root_watchers(std::map<RootId, RootWatch>& watchers, const std::vector<Root>& roots,
                         Channel<WatchEvent>& channel, const Path& data_folder) {
  // A root whose patterns have changed loses its watcher here and gets a new one in the loop
  // below, within the same call.
  std::erase_if(watchers, [&](const auto& entry) {
    const auto root = std::ranges::find(roots, entry.first, &Root::id);
    return root == roots.end() || !still_serves(entry.second, *root);
  });
  for (const Root& root : roots) {
    if (!root.is_online || watchers.contains(root.id)) continue;
    // Caught for each root, so one that cannot be watched does not keep the next from being
    // started.
    try {
      watchers.emplace(root.id, start_root_watch(root, channel, data_folder));
    } catch (const SystemFailure& failure) {
      log_warning(fmt::format("{} is not watched: {}", root.abs_path.native(), failure.what()));
    }
  }
}

}  // namespace

void restart_file_watchers(WatcherState& state, Catalog& catalog, const Path& data_folder) {
  // Before the roots are read, or of two calls at once the one with the older list might come last.
  const auto watchers = state.watchers.lock();
  const auto roots = ignoring_failure([&] { return list_root_folders(*catalog.lock()); });
  start_root_watchers(*watchers, roots.value_or(std::vector<Root>()), state.channel, data_folder);
}

}  // namespace grove
