#include "platform/trash.h"

#include <fcntl.h>
#include <gio/gunixmounts.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/owned.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/glib.h"

// The trash as the desktop keeps it: a folder `files` with the trashed files and a folder `info` with a
// "<name>.trashinfo" for each, which names where it came from. See the freedesktop.org trash specification.

namespace grove {
namespace {

/// A trash's two folders, held open, and the folder that the paths in its information are relative to; none where
/// they are absolute.
struct Trash {
  OpenFolder files;
  OpenFolder info;
  std::optional<Path> top;
};

std::string user_number() {
  return std::to_string(::getuid());
}

Trash trash_in(const OpenFolder& folder, std::optional<Path> top) {
  return {folder.reach_creating("files", Readers::owner), folder.reach_creating("info", Readers::owner),
          std::move(top)};
}

/// The trash in the user's data folder, which takes the files of the home folder's volume, as the desktop has it.
std::optional<Trash> home_trash(std::uint64_t device) {
  const auto data = user_data_folder();
  const auto home = try_file_status(g_get_home_dir());
  if (!data || !home || home->identity.device != device) return std::nullopt;
  create_folders(*data / "Trash", Readers::owner);
  return trash_in(OpenFolder::open(resolve_path(*data / "Trash")), std::nullopt);
}

/// The top folder of the file system that holds `folder`, reached through the parents of that folder itself.
OpenFolder top_of(const OpenFolder& folder) {
  OpenFolder top = folder.again();
  while (!top.is_mount_root() && top.path() != top.path().root_path()) top = top.parent();
  return top;
}

bool is_owned_by_user(const OpenFolder& folder) {
  struct stat status{};
  return ::fstatat(folder.descriptor().number(), "", &status, AT_EMPTY_PATH) == 0 && status.st_uid == ::getuid();
}

/// The trash at the top of the file system that holds `folder`: ".Trash/<uid>" where the administrator made a shared
/// ".Trash" (sticky, no link), else ".Trash-<uid>".
Trash volume_trash(const OpenFolder& folder, const Path& file) {
  const OpenFolder top = top_of(folder);
  // The desktop keeps no trash on the system's own mounts, such as the root file system or one in memory.
  const Owned<GUnixMountEntry, g_unix_mount_free> mount{g_unix_mount_at(top.path().c_str(), nullptr)};
  if (!mount || g_unix_mount_is_system_internal(mount.get()))
    fail("Trashing on system internal mounts is not supported");

  const auto shared = top.status(".Trash");
  if (shared && shared->kind == FileKind::folder && (shared->permissions & S_ISVTX) != 0) {
    auto trash = ignoring_failure([&] {
      const OpenFolder own = top.reach(".Trash").reach_creating(user_number(), Readers::owner);
      if (!is_owned_by_user(own)) throw SystemFailure(EPERM);
      return trash_in(own, top.path());
    });
    if (trash) return std::move(*trash);
  }
  auto trash = ignoring_failure([&] {
    const OpenFolder own = top.reach_creating(".Trash-" + user_number(), Readers::owner);
    if (!is_owned_by_user(own)) throw SystemFailure(EPERM);
    return trash_in(own, top.path());
  });
  if (!trash) fail("Unable to find or create trash directory for {}", file.string());
  return std::move(*trash);
}

/// The desktop numbers a name that the trash holds already before its first dot: "x.y.jpg" goes in as "x.2.y.jpg".
std::string trash_name(const std::string& name, int number) {
  if (number == 1) return name;
  const auto dot = name.find('.');
  if (dot == std::string::npos) return fmt::format("{}.{}", name, number);
  return fmt::format("{}.{}{}", name.substr(0, dot), number, name.substr(dot));
}

std::string trash_information(const Trash& trash, const Path& origin) {
  const Path named = trash.top ? origin.lexically_relative(*trash.top) : origin;
  const GTextPtr escaped(g_uri_escape_string(named.c_str(), "/", FALSE));
  const Owned<GDateTime, g_date_time_unref> now{g_date_time_new_now_local()};
  const GTextPtr date(g_date_time_format(now.get(), "%Y-%m-%dT%H:%M:%S"));
  return fmt::format("[Trash Info]\nPath={}\nDeletionDate={}\n", escaped.get(), date.get());
}

/// Records the file's origin under a free name, and then moves it there. False where the trash is on another file
/// system.
bool move_into(const Trash& trash, const OpenFolder& folder, const Path& name, const Path& origin) {
  const std::string information = trash_information(trash, origin);
  for (int number = 1;; ++number) {
    const std::string trashed = trash_name(name.native(), number);
    const Path info = trashed + ".trashinfo";
    Descriptor record;
    try {
      record = trash.info.create_file(info, file_mode_for(Readers::owner));
    } catch (const SystemFailure& failure) {
      if (failure.code() == EEXIST) continue;
      throw;
    }
    const auto forget = [&] { ignoring_failure([&] { trash.info.remove(info); }); };
    // Without its information the file could never be restored: a full volume must refuse it here.
    if (!ignoring_failure([&] { record.write_all(information); })) {
      forget();
      fail("Der Papierkorb konnte sich den Ort der Datei nicht merken (Datenträger voll?).");
    }
    try {
      if (folder.rename_no_replace(name, trash.files, trashed)) return true;
    } catch (const SystemFailure& failure) {
      forget();
      if (failure.code() == EXDEV) return false;
      throw;
    }
    // A file without information holds the name.
    forget();
  }
}

}  // namespace

void move_to_trash(const OpenFolder& folder, const Path& name) {
  const auto status = folder.status(name);
  if (!status) throw SystemFailure(ENOENT);
  const Path origin = folder.path() / name;
  if (const auto home = home_trash(status->identity.device)) {
    if (move_into(*home, folder, name, origin)) return;
  }
  if (!move_into(volume_trash(folder, origin), folder, name, origin))
    fail("Unable to trash file {} across filesystem boundaries", origin.string());
}

void move_to_trash(const Path& path) {
  move_to_trash(OpenFolder::open(path.parent_path()), path.filename());
}

}  // namespace grove
