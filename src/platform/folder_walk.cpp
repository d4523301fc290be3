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
  std::string entry_path;
  for (std::vector<std::string> waiting{""}; !waiting.empty();) {
    const std::string rel_path = std::move(waiting.back());
    waiting.pop_back();
    // Reached anew beneath the top, so that the walk holds one folder open however deep it goes. Listed as a folder,
    // it may be a link by now, and reaching it follows none.
    const auto folder = ignoring_failure([&] { return rel_path.empty() ? top.again() : top.reach(rel_path); });
    const auto entries = folder ? ignoring_failure([&] { return folder->entries(); }) : std::nullopt;
    for (const FolderEntry& entry : entries.value_or(std::vector<FolderEntry>())) {
      entry_path = rel_path.empty() ? entry.name : fmt::format("{}/{}", rel_path, entry.name);
      const WalkStep step = visit({*folder, entry.name, entry_path, entry.kind});
      if (step == WalkStep::stop) return false;
      if (step == WalkStep::go_on && entry.kind == FileKind::folder) waiting.push_back(entry_path);
    }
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
