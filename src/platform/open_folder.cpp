#include "platform/open_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace grove {
namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

/// Only names that stay in the folder: a way up, or down from the top, is for the kernel to refuse with
/// RESOLVE_BENEATH.
void ensure_relative(const Path& rel_path) {
  if (rel_path.native().find('\0') != std::string::npos) throw SystemFailure(EINVAL);
  if (rel_path.is_absolute()) throw SystemFailure(EXDEV);
  for (const Path& part : rel_path) {
    if (part == "..") throw SystemFailure(EXDEV);
  }
}

/// Calls `take` with the name and the `d_type` of each entry but "." and "..".
void list_entries(const Descriptor& folder, const std::function<void(std::string_view, unsigned char)>& take) {
  // A descriptor for a path cannot be listed: the folder is opened again, through itself.
  const int listed = system_call([&] { return ::openat(folder.number(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(::fdopendir(listed), ::closedir);
  if (!entries) {
    const int error = errno;
    ::close(listed);
    throw SystemFailure(error);
  }
  while (true) {
    // Only readdir's own failure counts, not one that `take` met.
    errno = 0;
    const dirent* entry = ::readdir(entries.get());
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") take(name, entry->d_type);
  }
  if (errno != 0) throw SystemFailure(errno);
}

FileKind kind_of_entry(unsigned char type) {
  switch (type) {
    case DT_REG:
      return FileKind::regular;
    case DT_DIR:
      return FileKind::folder;
    case DT_LNK:
      return FileKind::link;
    default:
      return FileKind::other;
  }
}

}  // namespace

OpenFolder OpenFolder::open(const Path& path) {
  if (!path.is_absolute()) throw SystemFailure(EINVAL);
  OpenFolder top(Descriptor(system_call([] { return ::open("/", kFolderFlags); })), "/");
  OpenFolder folder = top.reach(path.relative_path());
  folder.path_ = path;
  return folder;
}

OpenFolder OpenFolder::reach(const Path& rel_path) const {
  ensure_relative(rel_path);
  if (rel_path.empty()) return walk(rel_path);
  const open_how how{.flags = static_cast<std::uint64_t>(kFolderFlags),
                     .resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS};
  while (true) {
    const auto number = ::syscall(SYS_openat2, folder_.number(), rel_path.c_str(), &how, sizeof how);
    if (number >= 0) return OpenFolder(Descriptor(static_cast<int>(number)), below(rel_path));
    // A link as the last name is no folder either; the walk tells the two apart.
    if (errno == ENOSYS || errno == ENOTDIR) return walk(rel_path);
    // The kernel asks to try again when a rename elsewhere might have misled it.
    if (errno != EINTR && errno != EAGAIN) throw SystemFailure(errno);
  }
}

OpenFolder OpenFolder::walk(const Path& rel_path) const {
  ensure_relative(rel_path);
  Descriptor folder(system_call([&] { return ::openat(folder_.number(), ".", kFolderFlags); }));
  for (const Path& part : rel_path) {
    if (part.empty() || part == ".") continue;
    const int next = ::openat(folder.number(), part.c_str(), kFolderFlags);
    if (next < 0) {
      // A link is no folder to O_DIRECTORY, and is told apart here as openat2 tells it. A folder that was none a
      // moment ago has been put in place of what was there, as another program swaps a link and a folder.
      const int error = errno;
      const auto status = try_file_status_in(folder, part);
      const bool swapped = error == ENOTDIR && status && status->kind == FileKind::folder;
      throw SystemFailure(status && (status->kind == FileKind::link || swapped) ? ELOOP : error);
    }
    folder = Descriptor(next);
  }
  return OpenFolder(std::move(folder), below(rel_path));
}

OpenFolder OpenFolder::reach_creating(const Path& rel_path, Readers readers) const {
  ensure_relative(rel_path);
  OpenFolder folder = walk("");
  for (const Path& part : rel_path) {
    if (part.empty() || part == ".") continue;
    // Whatever is there already, be it a link, is for the walk to judge.
    if (::mkdirat(folder.folder_.number(), part.c_str(), folder_mode_for(readers)) != 0 && errno != EEXIST)
      throw SystemFailure(errno);
    folder = folder.walk(part);
  }
  folder.path_ = below(rel_path);
  return folder;
}

Path OpenFolder::below(const Path& rel_path) const {
  // Not "path/": the desktop's table of mounts knows a mount point by its exact path.
  return rel_path.empty() ? path_ : path_ / rel_path;
}

OpenFolder OpenFolder::parent() const {
  // A path may end in a separator or a dot, as a folder opened as "x/" or reached as "." has it.
  const Path here = (path_ / "").lexically_normal().parent_path();
  return OpenFolder(Descriptor(system_call([&] { return ::openat(folder_.number(), "..", kFolderFlags); })),
                    here.parent_path());
}

bool OpenFolder::is_mount_root() const {
  struct statx here{};
  system_call([&] { return ::statx(folder_.number(), "", AT_EMPTY_PATH, STATX_BASIC_STATS, &here); });
  if ((here.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
    return (here.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  // Before Linux 5.8 only another device tells, which a bind mount of the same one does not.
  const auto above = parent().status(".");
  const auto own = status(".");
  return !above || !own || above->identity.device != own->identity.device || above->identity == own->identity;
}

OpenFolder OpenFolder::again() const {
  return OpenFolder(Descriptor(system_call([&] { return ::fcntl(folder_.number(), F_DUPFD_CLOEXEC, 0); })), path_);
}

Descriptor OpenFolder::create_file(const Path& name, unsigned mode) const {
  return Descriptor(system_call([&] {
    return ::openat(folder_.number(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  }));
}

Path OpenFolder::reaching_name(const Path& name) const {
  // The process's own entry, so that a child reaches it too while this process holds the folder open.
  return Path(fmt::format("/proc/{}/fd/{}", ::getpid(), folder_.number())) / name;
}

Path reaching_name(const Descriptor& file) {
  return fmt::format("/proc/{}/fd/{}", ::getpid(), file.number());
}

void OpenFolder::set_modified_time(const Path& name, FileTime time) const {
  const timespec accessed_and_modified[] = {{0, UTIME_OMIT}, {time.seconds, time.nanoseconds}};
  system_call([&] { return ::utimensat(folder_.number(), name.c_str(), accessed_and_modified, AT_SYMLINK_NOFOLLOW); });
}

void OpenFolder::sync() const {
  // A descriptor for a path cannot be synced: the folder is opened again, through itself.
  ignoring_failure([&] {
    Descriptor(system_call([&] { return ::openat(folder_.number(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); })).sync();
  });
}

Descriptor OpenFolder::open_regular_file(const Path& name) const {
  Descriptor file(system_call([&] {
    return ::openat(folder_.number(), name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  }));
  struct stat status{};
  system_call([&] { return ::fstat(file.number(), &status); });
  if (!S_ISREG(status.st_mode)) throw SystemFailure(S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
  return file;
}

void OpenFolder::remove(const Path& name) const {
  system_call([&] { return ::unlinkat(folder_.number(), name.c_str(), 0); });
}

bool OpenFolder::rename_no_replace(const Path& from, const Path& to) const {
  return rename_unless_taken(folder_, from, to);
}

bool OpenFolder::rename_no_replace(const Path& from, const OpenFolder& into, const Path& to) const {
  return rename_unless_taken(folder_, from, into.folder_, to);
}

void OpenFolder::rename_replacing(const Path& from, const Path& to) const {
  system_call([&] { return ::renameat(folder_.number(), from.c_str(), folder_.number(), to.c_str()); });
}

std::vector<std::string> OpenFolder::names() const {
  std::vector<std::string> names;
  list_entries(folder_, [&](std::string_view name, unsigned char) { names.emplace(names.end(), name); });
  return names;
}

std::vector<FolderEntry> OpenFolder::entries() const {
  std::vector<FolderEntry> entries;
  list_entries(folder_, [&](std::string_view name, unsigned char type) {
    FileKind kind = kind_of_entry(type);
    if (type == DT_UNKNOWN) {
      const auto status = try_file_status_in(folder_, Path(name));
      kind = status ? status->kind : FileKind::other;
    }
    entries.push_back({std::string(name), kind});
  });
  return entries;
}

}  // namespace grove
