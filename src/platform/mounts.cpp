/*
 * Lists the visible mounts from the kernel's table, with the UUIDs and labels of their devices.
 * `SystemMountTable` keeps the result as a snapshot and reads the table again, through
 * `read_mount_info` and `MountTree`, once the kernel has signalled a change. Shares below the
 * desktop's network folder are no mounts to the kernel, so they are listed afresh on each call,
 * outside the snapshot. The check for a remote path stands apart and leaves the waiting to a child
 * process.
 */
#include "platform/mounts.h"

#include <fcntl.h>
#include <libmount.h>
#include <poll.h>

#include <algorithm>
#include <charconv>
#include <map>

#include "base/guarded.h"
#include "base/owned.h"
#include "platform/files.h"
#include "platform/process.h"

namespace grove {
namespace {

constexpr const char* kMountInfo = "/proc/self/mountinfo";
constexpr std::string_view kGvfsBridgeType = "fuse.gvfsd-fuse";
constexpr std::chrono::seconds kRemotePatience{3};

std::string text_or_empty(const char* text) {
  return text ? text : "";
}

// A folder that is missing or unreadable gives an empty list; an error midway ends the list early.
std::vector<Path> entries_of(const Path& folder) {
  std::vector<Path> entries;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    entries.push_back(entry->path());
  return entries;
}

/// The kernel's tree of mounts, in the order of its table.
class MountTree {
 public:
  explicit MountTree(const Path& file) {
    const Owned<libmnt_table, mnt_unref_table> table(mnt_new_table_from_file(file.c_str()));
    const Owned<libmnt_iter, mnt_free_iter> position(mnt_new_iter(MNT_ITER_FORWARD));
    // The tree then stays empty, which `kernel_mounts` takes as a table that could not be read.
    if (!table || !position) return;
    for (libmnt_fs* entry = nullptr; mnt_table_next_fs(table.get(), position.get(), &entry) == 0;) {
      nodes_.push_back({mnt_fs_get_id(entry), mnt_fs_get_parent_id(entry),
                        Mount{.mount_path = text_or_empty(mnt_fs_get_target(entry)),
                              .root = text_or_empty(mnt_fs_get_root(entry)),
                              .type = text_or_empty(mnt_fs_get_fstype(entry)),
                              .source = text_or_empty(mnt_fs_get_source(entry))}});
    }
  }

  std::vector<Mount> visible_mounts() const {
    std::vector<Mount> mounts;
    for (const Node& node : nodes_) {
      if (!is_replaced(node) && !is_buried(node)) mounts.push_back(node.mount);
    }
    return mounts;
  }

 private:
  struct Node {
    int id;
    int parent_id;
    Mount mount;
  };

  /// Another was mounted on the very same folder.
  bool is_replaced(const Node& node) const {
    // A second mount on /mnt has the first as its parent and the same path, so the first is
    // replaced. The comparison of addresses keeps a mount that is its own parent from replacing
    // itself.
    return std::ranges::any_of(nodes_, [&](const Node& other) {
      return other.parent_id == node.id && &other != &node && other.mount.mount_path == node.mount.mount_path;
    });
  }

  /// Another was mounted on a folder further up.
  bool is_buried(const Node& node) const {
    const Path& path = node.mount.mount_path;
    return std::ranges::any_of(nodes_, [&](const Node& other) {
      // What hides the parent hides all that is mounted in it, so the question goes up the tree.
      if (other.id == node.parent_id) return &other != &node && is_buried(other);
      const Path& above = other.mount.mount_path;
      // With /mnt/data mounted first and /mnt after it, both have the same parent, and /mnt covers
      // /mnt/data. In the other order /mnt would be the parent of /mnt/data, and both stay
      // visible.
      return other.parent_id == node.parent_id && above != path && is_path_inside(path, above);
    });
  }

  std::vector<Node> nodes_;
};

/// udev writes a blank in a name as "\x20".
std::string unescape_link_name(std::string_view name) {
  constexpr std::size_t kEscapeLength = 4;
  std::string text;
  while (!name.empty()) {
    // Keeps its value when the digits cannot be parsed, so a stray backslash is copied as it is.
    // In "My\x20Disk" it becomes 0x20 and four characters are dropped, which gives "My Disk".
    unsigned char byte = name.front();
    const bool escaped = name.size() >= kEscapeLength && name.starts_with("\\x") &&
                         std::from_chars(&name[2], &name[2] + 2, byte, 16).ec == std::errc();
    text += static_cast<char>(byte);
    name.remove_prefix(escaped ? kEscapeLength : 1);
  }
  return text;
}

/// The names under which udev links devices in `folder`, by device.
std::map<Path, std::string> device_links(const Path& folder) {
  std::map<Path, std::string> names;
  for (const Path& link : entries_of(folder))
    names[normalize_path(link)] = unescape_link_name(link.filename().native());
  return names;
}

void add_uuids_and_labels(std::vector<Mount>& mounts) {
  auto uuids = device_links("/dev/disk/by-uuid");
  auto labels = device_links("/dev/disk/by-label");
  const Owned<libmnt_cache, mnt_unref_cache> probe(mnt_new_cache());
  for (Mount& mount : mounts) {
    if (!mount.source.starts_with("/dev/")) continue;
    // The keys of both maps went through the same function, so the paths can be compared.
    const Path device = normalize_path(mount.source);
    // A device without a link gets an empty string.
    mount.uuid = uuids[device];
    mount.label = labels[device];
    if (!mount.uuid.empty() || !probe) continue;
    // Without udev, as in a container, only the device itself can tell, and only to those who may read it.
    mount.uuid = text_or_empty(mnt_cache_find_tag_value(probe.get(), device.c_str(), "UUID"));
    // The text belongs to the cache, which ends with this function, so the mount takes a copy.
    mount.label = text_or_empty(mnt_cache_find_tag_value(probe.get(), device.c_str(), "LABEL"));
  }
}

class SystemMountTable : public MountTable {
 public:
  std::vector<Mount> mounts() const override {
    std::vector<Mount> mounts;
    for (Mount& mount : kernel_mounts()) {
      if (mount.type != kGvfsBridgeType) {
        mounts.push_back(std::move(mount));
        continue;
      }
      for (const Path& share : entries_of(mount.mount_path))
        mounts.push_back({.mount_path = share, .type = std::string(kGvfsType), .source = share.filename()});
    }
    return mounts;
  }

 private:
  struct Snapshot {
    /// The open table, on which the kernel signals every change once.
    Descriptor changes;
    std::vector<Mount> mounts;

    // Does not wait. A closed table, a signalled change and a failed `poll` all count as out of
    // date.
    bool is_current() const {
      pollfd signal{.fd = changes.number(), .events = POLLPRI};
      return changes.is_open() && ::poll(&signal, 1, 0) == 0;
    }
  };

  std::vector<Mount> kernel_mounts() const {
    // Held during the whole refresh, so threads that ask meanwhile wait for its result instead of
    // reading the table too.
    const auto snapshot = snapshot_.lock();
    if (!snapshot->is_current()) {
      ignoring_failure([&] { snapshot->changes = Descriptor::open(kMountInfo, O_RDONLY); });
      // Must come after the opening: a change between the two is then signalled on the new
      // descriptor, and the next call reads again. The other way round it would be missed.
      snapshot->mounts = read_mount_info(kMountInfo);
      add_uuids_and_labels(snapshot->mounts);
      // A table that could not be read is tried again.
      if (snapshot->mounts.empty()) snapshot->changes.close();
    }
    return snapshot->mounts;
  }

  mutable Guarded<Snapshot> snapshot_;
};

}  // namespace

const MountTable& system_mount_table() {
  static const SystemMountTable table;
  return table;
}

std::vector<Mount> read_mount_info(const Path& file) {
  std::vector<Mount> mounts = MountTree(file).visible_mounts();
  // Dropped only now, because real mounts may have a placeholder as their parent, and the search
  // for covered mounts goes up through it.
  std::erase_if(mounts, [](const Mount& mount) { return mount.type == "autofs"; });
  return mounts;
}

bool remote_path_exists(const Path& path) {
  // A thread that waits for a dead server cannot be called back, but a process can be killed.
  const Command test{.program = "test", .arguments = {"-e", path}};
  return ignoring_failure([&] { return run_process(test, kRemotePatience).exit_code; }) == 0;
}

}  // namespace grove
