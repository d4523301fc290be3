#include "organise/companions.h"

#include <algorithm>
#include <array>
#include <functional>

#include "base/failure.h"
#include "base/text.h"
#include "platform/files.h"
#include "platform/folder_walk.h"

namespace grove {
namespace {

constexpr std::array kAppendedExtensions = {".xmp", ".XMP", ".modd", ".moff"};
constexpr std::array kReplacingExtensions = {".xmp", ".XMP", ".aae", ".AAE"};

bool is_companion_name(const Path& name) {
  const std::string extension = to_ascii_lower(name.extension().native());
  return std::ranges::count(kAppendedExtensions, extension) + std::ranges::count(kReplacingExtensions, extension) > 0;
}

std::string folded_stem(const Path& path) {
  return to_ascii_lower(path.stem().native());
}

std::multimap<std::string, std::string> possible_owners(const Path& folder) {
  std::multimap<std::string, std::string> stems;
  for (const std::string& name : list_folder(folder)) {
    if (!is_companion_name(name)) stems.emplace(folded_stem(name), name);
  }
  return stems;
}

/// The companions' names for `media_file`, of those that `status` finds.
std::vector<Path> companions_by(const Path& media_file,
                                const std::function<std::optional<FileStatus>(const Path&)>& status) {
  std::vector<Path> found;
  const auto consider = [&](const Path& candidate) {
    // A link leads out of the folder, and a copy across volumes would take what it points at.
    const auto candidate_status = status(candidate);
    if (candidate_status && candidate_status->kind == FileKind::regular && std::ranges::count(found, candidate) == 0)
      found.push_back(candidate);
  };
  for (const char* extension : kAppendedExtensions) consider(media_file.native() + extension);
  for (const char* extension : kReplacingExtensions) consider(Path(media_file).replace_extension(extension));
  return found;
}

}  // namespace

std::vector<Path> find_companion_files(const Path& media_file) {
  return companions_by(media_file, [](const Path& candidate) { return try_file_status(candidate, Links::keep); });
}

std::vector<Path> find_companion_files(const OpenFolder& folder, const Path& name) {
  return companions_by(name, [&](const Path& candidate) { return folder.status(candidate); });
}

Path companion_after_move(const Path& companion, const Path& from, const Path& to) {
  if (companion.stem() == from.filename()) return to.native() + companion.extension().native();
  return Path(to).replace_extension(companion.extension());
}

bool CompanionOwners::has_owner(const Path& companion) {
  const Path folder = companion.parent_path();
  const auto [entry, is_new] = folders_.try_emplace(folder);
  std::optional<Stems>& stems = entry->second;
  if (is_new) stems = ignoring_failure([&] { return possible_owners(folder); });
  if (!stems) return true;

  const auto [first, last] = stems->equal_range(folded_stem(companion));
  return std::any_of(first, last, [&](const auto& stem_and_name) {
    Path owner = folder / stem_and_name.second;
    // Whether the case of the stem matters is for the file system to say.
    return is_file(owner) && is_same_file(owner.replace_extension(companion.extension()), companion);
  });
}

}  // namespace grove
