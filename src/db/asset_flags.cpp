/*
 * Writes the rating, color label, pick flag and favorite mark of single assets, normalizing each
 * value before it is stored.
 */
#include "db/asset_flags.h"

#include <algorithm>

#include "base/text.h"

namespace grove {
namespace {

constexpr std::int32_t kMaxRating = 5;

}  // namespace

void update_asset_rating(CatalogConnection& db, AssetId id, std::int32_t rating) {
  db.execute("UPDATE assets SET rating = ?1 WHERE id = ?2", {std::clamp(rating, 0, kMaxRating), id});
}

void update_asset_color_label(CatalogConnection& db, AssetId id, const std::optional<std::string>& label) {
  // An absent label, "" and one of blanks all end up as NULL.
  db.execute("UPDATE assets SET color_label = NULLIF(?1, '') WHERE id = ?2", {trim(label.value_or("")), id});
}

void update_asset_pick_flag(CatalogConnection& db, AssetId id, const std::optional<std::string>& flag) {
  const bool known = flag == "pick" || flag == "reject";
  db.execute("UPDATE assets SET pick_flag = ?1 WHERE id = ?2", {known ? flag : std::nullopt, id});
}

bool toggle_asset_favorite(CatalogConnection& db, AssetId id) {
  // The comparison yields 1 for 0 and 0 for any other number.
  db.execute("UPDATE assets SET is_favorite = (is_favorite = 0) WHERE id = ?1", {id});
  // The update passes silently over an unknown id, so only this read reveals it.
  const auto favorite = db.query_value<bool>("SELECT is_favorite FROM assets WHERE id = ?1", {id});
  if (!favorite) fail("Query returned no rows");
  return *favorite;
}

}  // namespace grove
