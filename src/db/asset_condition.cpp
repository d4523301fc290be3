/*
 * Builds the FROM and WHERE text of statements over assets from conditions added one at a time.
 * Each piece stores its values as it is added, so the placeholder numbers in the text match the
 * positions in `parameters()`. The functions that produce the text leave this state unchanged.
 */
#include "db/asset_condition.h"

#include <fmt/args.h>

namespace grove {
namespace {

/// Empty for the table's own key.
std::string_view index_of(AccessPath path) {
  switch (path) {
    case AccessPath::listed_ids:
      return "";
    case AccessPath::folder:
      return "idx_assets_root_dir_taken";
    case AccessPath::archive_folder:
      return "idx_assets_archive_folder_id";
    case AccessPath::crops:
      return "idx_assets_is_crop";
    case AccessPath::color_label:
      return "idx_assets_color_label";
    case AccessPath::pick_flag:
      return "idx_assets_pick_flag";
    case AccessPath::favorites:
      return "idx_assets_favorite";
    case AccessPath::small_roots:
      return "idx_assets_root_taken_at";
    case AccessPath::rating:
      return "idx_assets_rating";
    case AccessPath::newest_first:
      break;
  }
  return "idx_assets_grid";
}

}  // namespace

void AssetCondition::add(std::string_view piece, const SqlParameters& values) {
  fmt::dynamic_format_arg_store<fmt::format_context> placeholders;
  // Numbers run on across pieces: with one value already held, a piece with two `{}` gets ?2 and
  // ?3.
  for (const SqlValue& value : values) {
    parameters_.push_back(value);
    placeholders.push_back(fmt::format("?{}", parameters_.size()));
  }
  // Nothing puts parentheses around a piece, so one with a top-level OR must bring its own.
  pieces_ += " AND " + fmt::vformat(piece, placeholders);
}

void AssetCondition::add_on_metadata(std::string_view piece, const SqlParameters& values) {
  needs_metadata_ = true;
  add(piece, values);
}

void AssetCondition::add_roots(std::optional<RootId> root_id, const std::optional<std::vector<RootId>>& root_ids) {
  if (root_id) {
    add("a.root_id = {}", {*root_id});
  } else if (root_ids) {
    // An empty list lets no asset through, unlike an absent one.
    add("a.root_id IN (SELECT value FROM json_each({}))", {to_json(*root_ids)});
  }
}

void AssetCondition::add_media_type(const std::optional<std::string>& media_type) {
  if (media_type == "image" || media_type == "video") add("a.media_type = {}", {media_type});
  if (media_type == "legacy_video") add("a.media_type = 'video' AND a.is_legacy_video = 1");
}

std::string AssetCondition::from_where() const {
  return from_where(index_of(path_));
}

std::string AssetCondition::from_where(std::string_view index) const {
  // SQLite rejects a statement whose INDEXED BY index it cannot use, so a path may be allowed only
  // where the pieces support it.
  return fmt::format("FROM assets a {}{} {} WHERE {}", index.empty() ? "NOT INDEXED" : "INDEXED BY ", index,
                     needs_metadata_ ? "CROSS JOIN media_meta m ON m.asset_id = a.id" : "", pieces_);
}

std::string AssetCondition::from_ranges_where() const {
  // The ranges must be bound right after `parameters()`: with two values held, they are ?3. CROSS
  // JOIN keeps them the outer loop, and overlapping ranges would repeat assets.
  return fmt::format(
      "FROM json_each(?{}) range CROSS JOIN assets a INDEXED BY idx_assets_missing_archived_id_taken "
      "ON a.id BETWEEN range.value ->> 0 AND range.value ->> 1 {} WHERE {}",
      parameters_.size() + 1, needs_metadata_ ? "CROSS JOIN media_meta m ON m.asset_id = a.id" : "", pieces_);
}

}  // namespace grove
