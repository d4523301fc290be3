#include "db/tag_counts.h"

#include <unordered_map>

#include "base/text.h"
#include "db/tags.h"

namespace grove {
namespace {

/// Positions in the list of tags.
using Positions = std::vector<std::size_t>;

/// For each tag, the tags that its assets count for: itself and all above it. What is above goes by the path's text,
/// without regard to ASCII case, as in the grid's tag filter: "Reisen" takes in "reisen > Rom".
std::unordered_map<TagId, Positions> tags_counted_for(std::span<const Tag> tags) {
  std::unordered_map<std::string, Positions> by_folded_path;
  for (std::size_t i = 0; i < tags.size(); ++i) by_folded_path[to_ascii_lower(tags[i].full_path)].push_back(i);

  std::unordered_map<TagId, Positions> counted_for;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    Positions& positions = counted_for[tags[i].id] = {i};
    const std::string path = to_ascii_lower(tags[i].full_path);
    for (auto end = path.find(kTagLevelSeparator); end != std::string::npos;
         end = path.find(kTagLevelSeparator, end + 1)) {
      const Positions& above = by_folded_path[path.substr(0, end)];
      positions.insert(positions.end(), above.begin(), above.end());
    }
  }
  return counted_for;
}

}  // namespace

void count_tagged_assets(CatalogConnection& db, std::span<Tag> tags) {
  // Few assets are missing, so leaving those out is far cheaper than looking each tagged asset up.
  constexpr const char* kAssignments = R"(
    SELECT asset_id, tag_id FROM asset_tags
    WHERE asset_id NOT IN (SELECT id FROM assets WHERE is_missing > 0) ORDER BY asset_id)";
  auto counted_for = tags_counted_for(tags);

  // An asset's rows come together, so it counts once for a tag if each tag remembers the last asset it counted.
  std::vector<std::optional<AssetId>> last_counted(tags.size());
  for (Statement rows = db.prepare(kAssignments); rows.step();) {
    const auto asset = rows.get<AssetId>(0);
    for (const std::size_t position : counted_for[rows.get<TagId>(1)]) {
      if (std::exchange(last_counted[position], asset) != asset) ++tags[position].asset_count;
    }
  }
}

}  // namespace grove
