#include "indexing/watcher_event_loop.h"

#include <algorithm>
#include <map>
#include <set>

#include "indexing/arrivals.h"
#include "indexing/departures.h"
#include "indexing/settling.h"

namespace grove {
namespace {

/// Enough to keep the workers busy, and few enough that the grid fills steadily.
constexpr std::size_t kFilesPerStep = 64;

/// Paths of one root, each once, in the order of their first mention.
struct RootPaths {
  std::shared_ptr<const Root> root;
  std::vector<std::string> paths;
};

/// Gathers paths by root.
class PathList {
 public:
  void add(const std::shared_ptr<const Root>& root, const std::string& rel_path) {
    if (!seen_.emplace(root.get(), rel_path).second) return;
    auto group = std::ranges::find(groups_, root, &RootPaths::root);
    if (group == groups_.end()) group = groups_.insert(group, {root});
    group->paths.push_back(rel_path);
  }

  bool empty() const { return groups_.empty(); }

  std::vector<RootPaths> take() {
    seen_.clear();
    return std::exchange(groups_, {});
  }

 private:
  std::vector<RootPaths> groups_;
  std::set<std::pair<const Root*, std::string>> seen_;
};

class EventLoop {
 public:
  EventLoop(const WatchContext& context, Channel<WatchEvent>& channel, std::stop_token stop)
      : context_(context), channel_(channel), stop_(std::move(stop)) {}

  /// False when there will be no more.
  bool wait_for_work() { return !stop_.stop_requested() && (!arrivals_.empty() || channel_.wait()); }

  void work() {
    take_events();
    for (const RootPaths& group : arrivals_.take()) index_when_settled(*group.root, group.paths);
  }

 private:
  /// Applies the renames and removals that have been reported, and puts the other files on the list of arrivals.
  void take_events() {
    bool changed = false;
    PathList suspects;
    for (const auto& [root, change] : channel_.receive_all()) {
      if (stop_.stop_requested()) return;
      ignoring_failure([&] { changed |= take_change(root, change, suspects); });
    }
    for (const RootPaths& group : suspects.take())
      changed |= mark_vanished_files(context_.catalog, context_.mounts, *group.root, group.paths);
    if (changed) context_.events.library_updated();
  }

  /// Answers whether it has changed the catalog.
  bool take_change(const std::shared_ptr<const Root>& root, const FolderChange& change, PathList& suspects) {
    switch (change.kind) {
      case FolderChange::Kind::file:
        suspects.add(root, change.path);
        // Where case is ignored, the old name of a file that was only respelled would pass for a second file.
        if (std::exchange(renamed_from_[root->id], {}) != change.path) arrivals_.add(root, change.path);
        break;
      case FolderChange::Kind::folder:
        for (const std::string& path : present_paths_below(context_.catalog, root->id, change.path))
          suspects.add(root, path);
        break;
      case FolderChange::Kind::renamed:
        renamed_from_[root->id] = change.path;
        return follow_rename(context_.catalog, root->id, change.path, change.new_path);
      case FolderChange::Kind::overflow:
        context_.queue_scan(root->id);
        break;
    }
    return false;
  }

  void index_when_settled(const Root& root, const std::vector<std::string>& rel_paths) {
    const std::vector<SettledFile> files = wait_until_settled(root.abs_path, rel_paths, stop_);
    for (std::size_t start = 0; start < files.size() && !stop_.stop_requested(); start += kFilesPerStep) {
      // A move between drives removes the old file only after the new one is whole.
      take_events();
      const auto step = std::span(files).subspan(start, std::min(kFilesPerStep, files.size() - start));
      if (index_settled_files(context_, root, step, stop_)) context_.events.library_updated();
    }
  }

  const WatchContext& context_;
  Channel<WatchEvent>& channel_;
  const std::stop_token stop_;
  PathList arrivals_;
  /// The old path of a root's last rename, until the news of that path has followed.
  std::map<RootId, std::string> renamed_from_;
};

}  // namespace

void watcher_event_loop(const WatchContext& context, Channel<WatchEvent>& channel, const std::stop_token& stop) {
  const std::stop_callback wake(stop, [&] { channel.close(); });
  EventLoop loop(context, channel, stop);
  while (loop.wait_for_work()) {
    try {
      loop.work();
    } catch (const std::exception& fault) {
      // Nothing would start this thread again.
      log_warning(fault.what());
    }
  }
}

}  // namespace grove
