/*
 * Translates labels and tag paths between the catalog's spelling and a sidecar's. Both label
 * functions use one lower-case lookup, each with its own table, whose keys must therefore be in
 * lower case.
 */
#include "xmp/values.h"

#include <algorithm>
#include <map>

#include "base/text.h"

namespace grove {
namespace {

using Spellings = std::map<std::string_view, std::string_view>;

std::string respell(std::string_view text, const Spellings& spellings) {
  const std::string lower = to_lower(text);
  const auto found = spellings.find(lower);
  return found == spellings.end() ? lower : std::string(found->second);
}

}  // namespace

std::string xmp_label_text(std::string_view label) {
  static const Spellings kWritten{
      {"red", "Red"}, {"yellow", "Yellow"}, {"green", "Green"}, {"blue", "Blue"}, {"purple", "Purple"}};
  return respell(label, kWritten);
}

std::string label_from_xmp_text(std::string_view text) {
  static const Spellings kGerman{{"rot", "red"},   {"gelb", "yellow"}, {"grün", "green"},    {"gruen", "green"},
                                 {"blau", "blue"}, {"lila", "purple"}, {"violett", "purple"}};
  return respell(trim(text), kGerman);
}

std::string rejoin_levels(std::string_view path, std::string_view from, std::string_view to) {
  std::vector<std::string> levels;
  // `from` must not be empty, or `begin` would stop advancing. After the last level the search
  // finds nothing, `end` becomes the size and `begin` passes it. "Travel >  > Paris" gives
  // "Travel", an empty level that is dropped, and "Paris".
  for (std::size_t begin = 0; begin <= path.size();) {
    const std::size_t end = std::min(path.find(from, begin), path.size());
    if (const std::string_view level = trim(path.substr(begin, end - begin)); !level.empty())
      levels.emplace_back(level);
    begin = end + from.size();
  }
  return join(levels, to);
}

}  // namespace grove
