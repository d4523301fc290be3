/*
 * Links media files with their companions by name alone. A companion either appends its extension
 * to the full name, as in a.jpg.xmp, or replaces the file's own, as in a.xmp. The same two forms
 * decide its name after a move. The search for an owner goes the other way, from a companion's
 * stem to the files that share it.
 */
#include "organise/companions.h"

#include <algorithm>
#include <array>

#include "base/failure.h"
#include "base/text.h"
#include "platform/files.h"

namespace grove {
namespace {

constexpr std::array kAppendedExtensions = {".xmp", ".XMP", ".modd", ".moff"};
constexpr std::array kReplacingExtensions = {".xmp", ".XMP", ".aae", ".AAE"};

std::string folded_stem(const Path& path) {
  return to_ascii_lower(path.stem().native());
}

// Several files can share a stem, as a.jpg and a.mov do, so each is kept. Folders are listed too
// and are ruled out later.
std::multimap<std::string, std::string> possible_owners(const OpenFolder& folder) {
  std::multimap<std::string, std::string> stems;
  for (const std::string& name : folder.names()) {
    if (!is_companion_name(name)) stems.emplace(folded_stem(name), name);
  }
  return stems;
}

}  // namespace

bool is_companion_name(const Path& name) {
  const std::string extension = to_ascii_lower(name.extension().native());
  return std::ranges::count(kAppendedExtensions, extension) + std::ranges::count(kReplacingExtensions, extension) > 0;
}

std::vector<Path> find_companion_files(const OpenFolder& folder, const Path& name) {
  std::vector<Path> found;
  const auto consider = [&](const Path& candidate) {
    // A link leads out of the folder, and a copy across volumes would take what it points at.
    const auto status = folder.status(candidate);
    // A name without an extension gives the same candidate from both lists: "a" leads to a.xmp
    // twice.
    if (status && status->kind == FileKind::regular && std::ranges::count(found, candidate) == 0)
      found.push_back(candidate);
  };
  for (const char* extension : kAppendedExtensions) consider(name.native() + extension);
  for (const char* extension : kReplacingExtensions) consider(Path(name).replace_extension(extension));
  return found;
}

Path companion_after_move(const Path& companion, const Path& from, const Path& to) {
  if (companion.stem() == from.filename()) return to.native() + companion.extension().native();
  return Path(to).replace_extension(companion.extension());
}

// Answers true whenever the folder cannot be examined, so only a folder that was listed can yield
// "no owner". The listing is made once per folder identity and reused, even if it failed.
bool CompanionOwners::has_owner(const OpenFolder& folder, const Path& name) {
  const auto identity = folder.status(".");
  if (!identity) return true;
  const auto [entry, is_new] = folders_.try_emplace(identity->identity);
  std::optional<Stems>& stems = entry->second;
  if (is_new) stems = ignoring_failure([&] { return possible_owners(folder); });
  if (!stems) return true;

  const auto [first, last] = stems->equal_range(folded_stem(name));
  return std::any_of(first, last, [&](const auto& stem_and_name) {
    const Path owner = stem_and_name.second;
    const auto owner_status = folder.status(owner);
    // Whether the case of the stem matters is for the file system to say.
    const auto as_companion = folder.status(Path(owner).replace_extension(name.extension()));
    const auto companion = folder.status(name);
    // For IMG.jpg and img.xmp, IMG.xmp must turn out to be the same file as img.xmp.
    return owner_status && owner_status->kind != FileKind::folder && as_companion && companion &&
           as_companion->identity == companion->identity;
  });
}

}  // namespace grove
