#include "platform/trash.h"

#include <gio/gio.h>
#include <unistd.h>

#include <filesystem>

#include "base/text.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/glib.h"

namespace grove {
namespace {

/// A trash's `files` folder, and the folder that the paths in its `info` files are relative to.
struct TrashFolder {
  Path files;
  Path base;
};

/// The home trash, and those at the top of each folder above `path`, where the desktop may have put it.
std::vector<TrashFolder> trash_folders(const Path& path) {
  std::vector<TrashFolder> folders;
  if (const auto data = user_data_folder()) folders.push_back({*data / "Trash/files", "/"});
  const std::string uid = std::to_string(getuid());
  for (Path top = path.parent_path(); !top.empty(); top = top.parent_path()) {
    folders.push_back({top / ".Trash" / uid / "files", top});
    folders.push_back({top / (".Trash-" + uid) / "files", top});
    if (top == top.root_path()) break;
  }
  return folders;
}

/// The place in a trash of the file that had `identity`. The desktop keeps its name or, where that is taken, numbers it
/// before its first dot: "x.y.jpg" becomes "x.2.y.jpg". So only what precedes that dot is sure to stay.
std::optional<Path> find_trashed(const TrashFolder& trash, std::string_view stem, FileIdentity identity) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(trash.files, error)) {
    if (!entry.path().filename().native().starts_with(stem)) continue;
    const auto status = try_file_status(entry.path(), Links::keep);
    if (status && status->identity == identity) return entry.path();
  }
  return std::nullopt;
}

/// The percent escapes of a trash entry's `Path` key undone.
std::string unescaped(std::string_view text) {
  GTextPtr plain(g_uri_unescape_string(std::string(text).c_str(), nullptr));
  return plain ? std::string(plain.get()) : std::string();
}

/// Whether the entry's information says where to restore it to: a desktop that could not write it all would answer
/// success with an empty file, and the file could never be restored.
bool remembers_origin(const TrashFolder& trash, const Path& trashed, const Path& origin) {
  const Path info = trash.files.parent_path() / "info" / (trashed.filename().native() + ".trashinfo");
  const auto text = ignoring_failure([&] { return read_file(info); });
  if (!text) return false;
  for (const std::string_view line : split(*text, "\n")) {
    if (!trim(line).starts_with("Path=")) continue;
    const Path named = trash.base / unescaped(trim(line).substr(5));
    return named.lexically_normal() == origin.lexically_normal();
  }
  return false;
}

/// Puts a file back that the trash cannot give back.
void restore(const TrashFolder& trash, const Path& trashed, const Path& origin) {
  if (!rename_unless_taken(trashed, origin)) fail("Die Datei liegt ohne Herkunft im Papierkorb: {}", trashed.string());
  ignoring_failure(
      [&] { remove_file(trash.files.parent_path() / "info" / (trashed.filename().native() + ".trashinfo")); });
}

}  // namespace

void move_to_trash(const Path& path) {
  const FileStatus before = file_status(path, Links::keep);
  const GObjectPtr<GFile> file(g_file_new_for_path(path.c_str()));
  glib_call(g_file_trash, file.get(), nullptr);

  const std::string name = path.filename();
  const std::string_view stem = std::string_view(name).substr(0, name.find('.'));
  for (const TrashFolder& trash : trash_folders(path)) {
    const auto trashed = find_trashed(trash, stem, before.identity);
    if (!trashed) continue;
    if (remembers_origin(trash, *trashed, path)) return;
    restore(trash, *trashed, path);
    fail("Der Papierkorb konnte sich den Ort der Datei nicht merken (Datenträger voll?).");
  }
  // The desktop copied it where we do not look; it knows best how to give it back.
}

}  // namespace grove
