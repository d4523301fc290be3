/*
 * Carries the filters of smart albums and of the asset grid as plain records with a JSON form. An
 * unset optional stays distinct from false or zero. The records differ in places, such as a tag
 * given by path or by id, so one cannot be copied to the other field by field.
 */
#pragma once

#include "base/json.h"

namespace grove {

/// What a smart album shows. Its JSON is also what `albums.smart_rules_json` stores.
struct SmartAlbumRules {
  std::optional<std::string> media_type;
  std::optional<std::int32_t> min_rating;
  std::optional<bool> favorites_only;
  std::optional<std::string> archived_mode;
  std::optional<ArchiveFolderId> archive_folder_id;
  std::optional<std::string> color_label;
  std::optional<std::string> pick_flag;
  std::optional<std::string> tag_full_path;
  std::optional<RootId> root_id;
  std::optional<std::vector<PersonId>> person_ids;
  std::optional<std::string> camera_contains;
  std::optional<std::string> lens_contains;
  std::optional<std::string> format_tag;
  std::optional<std::string> orientation;
  std::optional<bool> has_gps;
  std::optional<bool> crops_only;
  std::optional<std::int32_t> year_from;
  std::optional<std::int32_t> year_to;
  std::optional<std::string> search;
};
// A field added to the struct must be listed here too, or the JSON lacks it.
JSON_RECORD(SmartAlbumRules, media_type, min_rating, favorites_only, archived_mode, archive_folder_id, color_label,
            pick_flag, tag_full_path, root_id, person_ids, camera_contains, lens_contains, format_tag, orientation,
            has_gps, crops_only, year_from, year_to, search);

/// Which page of which assets the grid asks for.
struct AssetQuery {
  std::optional<RootId> root_id;
  std::optional<std::vector<RootId>> root_ids;
  std::optional<std::string> rel_dir;
  std::optional<bool> include_subdirs;
  std::optional<AlbumId> album_id;
  std::optional<TagId> tag_id;
  std::optional<std::vector<PersonId>> person_ids;
  std::optional<std::string> search;
  std::optional<std::string> media_type;
  std::optional<std::int32_t> min_rating;
  std::optional<bool> favorites_only;
  std::optional<std::string> archived_mode;
  std::optional<ArchiveFolderId> archive_folder_id;
  std::optional<std::string> color_label;
  std::optional<std::string> pick_flag;
  std::optional<std::string> camera_filter;
  std::optional<std::string> lens_filter;
  std::optional<std::string> format_tag;
  std::optional<std::string> orientation;
  std::optional<bool> has_gps;
  std::optional<bool> crops_only;
  std::optional<std::int32_t> year_from;
  std::optional<std::int32_t> year_to;
  // Unset counts as false. When true, `find_matches` lists the ids even for a limit of 0, because
  // the total then counts only what is left after collapsing.
  std::optional<bool> collapse_stacks;
  // `page_of` takes a negative offset as 0; one past the last match gives an empty page.
  std::int64_t offset = 0;
  // The default 0 asks for the total without items. Other values are clamped to 1 to 1000, so -5
  // gives at most one item and 5000 at most 1000.
  std::int64_t limit = 0;
};
JSON_RECORD(AssetQuery, root_id, root_ids, rel_dir, include_subdirs, album_id, tag_id, person_ids, search, media_type,
            min_rating, favorites_only, archived_mode, archive_folder_id, color_label, pick_flag, camera_filter,
            lens_filter, format_tag, orientation, has_gps, crops_only, year_from, year_to, collapse_stacks, offset,
            limit);

}  // namespace grove
