/*
 * Reads a smart album's rules from JSON and lays them under a query, filter by filter: a filter
 * that the query has set is kept, except `archived_mode`, where a rule wins.
 */
#include "db/smart_albums.h"

#include "base/text.h"

namespace grove {
namespace {

template <class T>
void fill_if_absent(std::optional<T>& filter, const std::optional<T>& rule) {
  if (!filter) filter = rule;
}

/// `neutral` is what the toolbar sends while the user has not touched that filter.
template <class T>
void fill_if_neutral(std::optional<T>& filter, const std::type_identity_t<T>& neutral, const std::optional<T>& rule) {
  // With a neutral of 0, a rating of 0 gives way to a rule of 3, but a rating of 2 stays. Without
  // a rule, a neutral value becomes an empty filter.
  if (!filter || *filter == neutral) filter = rule;
}

}  // namespace

SmartAlbumRules parse_smart_album_rules(std::string_view json) {
  return from_json_text<SmartAlbumRules>(json);
}

AssetQuery merge_smart_album_rules(AssetQuery query, const SmartAlbumRules& rules) {
  fill_if_neutral(query.media_type, "all", rules.media_type);
  fill_if_neutral(query.min_rating, 0, rules.min_rating);
  fill_if_neutral(query.favorites_only, false, rules.favorites_only);
  fill_if_neutral(query.crops_only, false, rules.crops_only);
  fill_if_neutral(query.person_ids, {}, rules.person_ids);
  // A search of nothing but blanks counts as open; any other replaces the rule's search instead of
  // narrowing it.
  if (!query.search || trim(*query.search).empty()) query.search = rules.search;
  if (rules.archived_mode) query.archived_mode = rules.archived_mode;

  fill_if_absent(query.has_gps, rules.has_gps);
  fill_if_absent(query.archive_folder_id, rules.archive_folder_id);
  fill_if_absent(query.root_id, rules.root_id);
  fill_if_absent(query.color_label, rules.color_label);
  fill_if_absent(query.pick_flag, rules.pick_flag);
  fill_if_absent(query.format_tag, rules.format_tag);
  fill_if_absent(query.orientation, rules.orientation);
  fill_if_absent(query.year_from, rules.year_from);
  fill_if_absent(query.year_to, rules.year_to);
  fill_if_absent(query.camera_filter, rules.camera_contains);
  fill_if_absent(query.lens_filter, rules.lens_contains);
  return query;
}

}  // namespace grove
