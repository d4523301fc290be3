#include "platform/folder_watcher.h"

#include <pthread.h>
#include <sys/inotify.h>

#include <deque>
#include <future>
#include <unordered_map>

#include "base/guarded.h"
#include "platform/files.h"
#include "platform/inotify.h"
#include "platform/open_folder.h"

namespace grove {
namespace {

using namespace std::chrono_literals;
using Kind = FolderChange::Kind;

constexpr std::uint32_t kWanted = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO |
                                  IN_DELETE | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;

/// How long the constructor waits for the watches.
constexpr auto kSetUpPatience = 25ms;
/// The two halves of a rename are queued one after the other, but not at one stroke.
constexpr auto kRenamePatience = 20ms;
/// File times come from a clock that lags by up to one tick of the kernel.
constexpr auto kClockTick = 10ms;

std::string child_path(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + '/' + name;
}

FileTime as_file_time(std::chrono::system_clock::time_point time) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
  return {seconds.time_since_epoch().count(), static_cast<std::uint32_t>((time - seconds) / 1ns)};
}

}  // namespace

/// The watcher's thread. The kernel watches single folders, so this keeps one watch on each folder of the tree.
class FolderWatcher::Session {
 public:
  Session(Path top, Listener listener) : top_(std::move(top)), listener_(std::move(listener)) {}

  /// Until the stop, or the end of the top folder.
  void run(const std::stop_token& stop) {
    const std::stop_callback wake(stop, [this] { inotify_.interrupt(); });
    while (!stop.stop_requested() && !top_is_gone_) {
      if (!unwatched_.empty()) watch_next_folder();
      const auto events = inotify_.read(patience());
      for (const Inotify::Event& event : events) take(event);
      if (events.empty() && unwatched_.empty()) finish_departure();
    }
  }

  /// For the thread that starts the session. From its return on, no change may be lost.
  void await_set_up() {
    set_up_done_.wait_for(kSetUpPatience);
    *answerable_since_.lock() = as_file_time(std::chrono::system_clock::now() - kClockTick);
  }

 private:
  struct UnwatchedFolder {
    std::string path;
    /// It has only just appeared, so its files are news.
    bool is_new = false;
  };

  /// The first half of a rename. It stays alone when the entry has left the tree.
  struct Departure {
    std::string path;
    std::uint32_t cookie = 0;
    bool is_folder = false;
  };

  void report(Kind kind, std::string path, std::string new_path = {}) const {
    listener_.on_change({kind, std::move(path), std::move(new_path)});
  }

  std::optional<std::chrono::milliseconds> patience() const {
    if (!unwatched_.empty() || top_is_gone_) return 0ms;
    return departure_ ? std::optional(kRenamePatience) : std::nullopt;
  }

  void watch_next_folder() {
    const UnwatchedFolder folder = std::move(unwatched_.front());
    unwatched_.pop_front();
    // Watch first and list second: what arrives in between is then reported twice instead of never. Both go through
    // the folder as it was reached, so that one swapped for a link is neither watched nor listed.
    const std::optional<OpenFolder> reached = reach(folder.path);
    if (reached && add_watch(*reached, folder.path)) list(*reached, folder);
    if (!unwatched_.empty()) return;

    if (!std::exchange(is_set_up_, true)) set_up_.set_value();
    // Only now, so that whoever looks for the lost changes misses no later ones.
    if (std::exchange(has_overflowed_, false)) report(Kind::overflow, "");
  }

  /// The folder at `path`, reached beneath the top folder through no link. None where it cannot be: a top folder that
  /// cannot be opened, a link in its place among them, has ended the watch. The top is not held open between two
  /// folders, since an open folder would keep its drive from being ejected.
  std::optional<OpenFolder> reach(const std::string& path) {
    auto top = ignoring_failure([&] { return OpenFolder::open(top_); });
    top_is_gone_ |= !top && path.empty();
    if (!top || path.empty()) return top;
    return ignoring_failure([&] { return top->reach(path); });
  }

  bool add_watch(const OpenFolder& folder, const std::string& path) {
    try {
      // Through the descriptor's own name, which leads to the folder that was reached and nowhere else.
      folders_[inotify_.add_watch(reaching_name(folder.descriptor()), kWanted)] = path;
      return true;
    } catch (const SystemFailure& failure) {
      if (failure.code() == ENOSPC && !std::exchange(has_hit_limit_, true))
        log_warning(
            fmt::format("Not all folders of {} are watched: raise fs.inotify.max_user_watches.", top_.native()));
      top_is_gone_ |= path.empty();
      return false;
    }
  }

  bool changed_before_its_watch(const OpenFolder& folder) const {
    const auto since = answerable_since_.copy();
    const auto status = since && !is_set_up_ ? folder.status(".") : std::nullopt;
    // A folder from a camera with a wrong clock would otherwise be news at every start.
    return status && status->modified >= *since && status->modified <= as_file_time(std::chrono::system_clock::now());
  }

  void list(const OpenFolder& reached, const UnwatchedFolder& folder) {
    const bool is_news = folder.is_new || changed_before_its_watch(reached);
    if (is_news) report(Kind::folder, folder.path);

    const auto entries = ignoring_failure([&] { return reached.entries(); });
    for (const FolderEntry& entry : entries.value_or(std::vector<FolderEntry>())) {
      if (entry.kind == FileKind::link) continue;
      std::string path = child_path(folder.path, entry.name);
      if (entry.kind == FileKind::folder) {
        queue_folder({std::move(path), is_news});
      } else if (is_news) {
        report(Kind::file, std::move(path));
      }
    }
  }

  void queue_folder(UnwatchedFolder folder) {
    if (listener_.wants_folder(folder.path)) unwatched_.push_back(std::move(folder));
  }

  void take(const Inotify::Event& event) {
    if (event.mask & IN_Q_OVERFLOW) {
      has_overflowed_ = true;
      unwatched_.push_back({""});
    }
    const auto folder = folders_.find(event.watch);
    if (folder == folders_.end()) return;
    if (!event.name.empty()) return take_change_of_entry(event, child_path(folder->second, event.name));

    top_is_gone_ |= folder->second.empty() && (event.mask & (IN_IGNORED | IN_MOVE_SELF));
    if (event.mask & IN_IGNORED) folders_.erase(folder);
  }

  void take_change_of_entry(const Inotify::Event& event, const std::string& path) {
    if (departure_ && (event.mask & IN_MOVED_TO) && event.cookie == departure_->cookie)
      report(Kind::renamed, departure_->path, path);
    finish_departure();

    const bool is_folder = event.mask & IN_ISDIR;
    if (event.mask & IN_MOVED_FROM) {
      departure_ = Departure{path, event.cookie, is_folder};
      if (is_folder) unwatch_tree(path);
    } else if (!is_folder) {
      report(Kind::file, path);
    } else if (event.mask & (IN_CREATE | IN_MOVED_TO)) {
      queue_folder({path, true});
    } else if (event.mask & IN_DELETE) {
      report(Kind::folder, path);
    }
  }

  void finish_departure() {
    if (const auto departure = std::exchange(departure_, std::nullopt))
      report(departure->is_folder ? Kind::folder : Kind::file, departure->path);
  }

  /// Watches follow their folders to wherever they are moved, and would go on reporting under the old names.
  void unwatch_tree(const std::string& path) {
    const std::string below = path + '/';
    std::erase_if(folders_, [&](const auto& watched) {
      const bool has_moved = watched.second == path || watched.second.starts_with(below);
      if (has_moved) inotify_.remove_watch(watched.first);
      return has_moved;
    });
  }

  const Path top_;
  const Listener listener_;
  const Inotify inotify_;

  std::unordered_map<int, std::string> folders_;
  std::deque<UnwatchedFolder> unwatched_{{""}};
  std::optional<Departure> departure_;
  bool is_set_up_ = false;
  bool has_overflowed_ = false;
  bool has_hit_limit_ = false;
  bool top_is_gone_ = false;

  std::promise<void> set_up_;
  const std::future<void> set_up_done_ = set_up_.get_future();
  Guarded<std::optional<FileTime>> answerable_since_;
};

FolderWatcher::FolderWatcher(Path folder, Listener listener) {
  const auto session = std::make_shared<Session>(std::move(folder), std::move(listener));
  thread_ = std::jthread([this, session](const std::stop_token& stop) {
    ::pthread_setname_np(::pthread_self(), "folder-watcher");
    try {
      session->run(stop);
    } catch (const std::exception& error) {
      log_warning(error.what());
    }
    has_ended_ = true;
  });
  session->await_set_up();
}

}  // namespace grove
