#include "platform/folder_walk.h"

#include "base/failure.h"

namespace grove {
namespace {

/// Most file systems tell the kind along with the name, so this seldom asks the disk.
FileKind kind_of(const std::filesystem::directory_entry& entry) {
  std::error_code unreadable;
  if (entry.is_symlink(unreadable)) return FileKind::link;
  if (entry.is_directory(unreadable)) return FileKind::folder;
  return entry.is_regular_file(unreadable) ? FileKind::regular : FileKind::other;
}

}  // namespace

bool walk_folder(const Path& folder, const std::function<WalkStep(const Path&, FileKind)>& visit) {
  for (std::vector<Path> waiting{folder}; !waiting.empty();) {
    std::error_code error;
    std::filesystem::directory_iterator entry(waiting.back(), error);
    waiting.pop_back();
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
      const FileKind kind = kind_of(*entry);
      const WalkStep step = visit(entry->path(), kind);
      if (step == WalkStep::stop) return false;
      if (step == WalkStep::go_on && kind == FileKind::folder) waiting.push_back(entry->path());
    }
  }
  return true;
}

bool walk_folder(const OpenFolder& top, const std::function<WalkStep(const WalkEntry&)>& visit) {
  /// A folder whose entries have been visited, with the names of the folders in it that are still to be entered.
  struct Level {
    OpenFolder folder;
    std::string rel_path;
    std::vector<std::string> to_enter;
  };
  std::vector<Level> levels;
  // All of a folder is listed before a folder in it is entered, so that a level holds one descriptor.
  const auto visit_level = [&](OpenFolder folder, std::string rel_path) {
    Level level{std::move(folder), std::move(rel_path), {}};
    const auto entries = ignoring_failure([&] { return level.folder.entries(); });
    std::string entry_path;
    for (const FolderEntry& entry : entries.value_or(std::vector<FolderEntry>())) {
      entry_path = level.rel_path.empty() ? entry.name : fmt::format("{}/{}", level.rel_path, entry.name);
      const WalkStep step = visit({level.folder, entry.name, entry_path, entry.kind});
      if (step == WalkStep::stop) return false;
      if (step == WalkStep::go_on && entry.kind == FileKind::folder) level.to_enter.push_back(entry.name);
    }
    if (!level.to_enter.empty()) levels.push_back(std::move(level));
    return true;
  };

  if (!visit_level(top.again(), "")) return false;
  while (!levels.empty()) {
    Level& level = levels.back();
    const std::string name = std::move(level.to_enter.back());
    level.to_enter.pop_back();
    // Listed as a folder, it may be a link by now: reaching it follows none.
    auto folder = ignoring_failure([&] { return level.folder.reach(name); });
    std::string rel_path = level.rel_path.empty() ? name : fmt::format("{}/{}", level.rel_path, name);
    if (level.to_enter.empty()) levels.pop_back();
    if (folder && !visit_level(std::move(*folder), std::move(rel_path))) return false;
  }
  return true;
}

std::vector<std::string> list_folder(const Path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    names.push_back(entry->path().filename());
  if (error) throw SystemFailure(error.value());
  return names;
}

}  // namespace grove
