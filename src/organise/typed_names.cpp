/*
 * Judges typed names and cuts typed folder paths into levels, from the text alone and without
 * asking a disk; splitting does not test whether the levels are portable names.
 */
#include "organise/typed_names.h"

#include <algorithm>

#include "base/failure.h"
#include "base/text.h"

namespace grove {
namespace {

constexpr std::string_view kForbiddenCharacters = "\"*/:<>?\\|\x7F";

bool is_forbidden(std::string_view character) {
  // Compared as UTF-8 bytes: "ä" (C3 A4) lies above C2 9F and passes.
  if (character.size() > 1) return character >= "\u0080" && character <= "\u009F";
  return character < " " || kForbiddenCharacters.find(character) != std::string_view::npos;
}

bool is_device_name(std::string_view name) {
  // Only what precedes the first dot counts, so "NUL.tar.gz" is a device name, while "com0" and
  // "com10" are not.
  const std::string stem = to_ascii_lower(name.substr(0, name.find('.')));
  if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul") return true;
  return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) && stem[3] >= '1' && stem[3] <= '9';
}

bool starts_with_drive(std::string_view name) {
  const std::string start = to_ascii_lower(name.substr(0, 2));
  return start.size() == 2 && start[0] >= 'a' && start[0] <= 'z' && start[1] == ':';
}

}  // namespace

bool is_portable_name(std::string_view name) {
  return !name.empty() && !name.ends_with('.') && !name.ends_with(' ') && !is_device_name(name) &&
         std::ranges::none_of(split_characters(name), is_forbidden);
}

std::vector<std::string> split_typed_folder(std::string_view rel_dir) {
  std::vector<std::string> levels;
  for (const std::string_view level : split(rel_dir, "/\\")) {
    // ".." fails at any depth, even in "a/../b", but "." and a drive only before the first kept
    // level: "a/./b" gives "a" and "b".
    if (level == ".." || (levels.empty() && (level == "." || starts_with_drive(level)))) fail_path_traversal();
    if (!level.empty() && level != ".") levels.emplace_back(level);
  }
  return levels;
}

void fail_path_traversal() {
  fail("Ungültiger Zielpfad (Pfad-Traversal nicht erlaubt).");
}

}  // namespace grove
