/*
 * Answers queries about persons, the faces on an asset, and whether its faces have been analysed.
 * Crop paths are not columns: they are worked out from the face id and the catalog's cache folder.
 */
#include "db/persons.h"

#include "db/cache_paths.h"
#include "db/face_boxes.h"
#include "platform/files.h"

namespace grove {

std::vector<Person> list_persons(CatalogConnection& db, bool include_hidden) {
  // CROSS JOIN keeps the planner from walking all assets to find the few with faces.
  constexpr std::string_view kSql = R"(
    SELECT p.id, p.name, COUNT(fd.id), COUNT(DISTINCT fd.asset_id) AS asset_cnt, p.is_hidden, p.cover_face_id
    FROM persons p
    CROSS JOIN face_detections fd ON fd.person_id = p.id
    CROSS JOIN assets a ON a.id = fd.asset_id AND a.is_missing = 0
    WHERE ?1 OR p.is_hidden = 0
    GROUP BY p.id
    ORDER BY p.name IS NULL, asset_cnt DESC, p.id)";
  return db.query_rows(kSql, {include_hidden}, [&](const Row& row) {
    Person person;
    std::optional<FaceId> cover;
    row.read_into(0, person.id, person.name, person.face_count, person.asset_count, person.is_hidden, cover);
    // Not checked against the disk, unlike the crops in `get_faces_for_asset`, so the file may be
    // absent.
    if (cover) person.cover_face_path = face_crop_path(db.cache_folder(), *cover);
    return person;
  });
}

// The LEFT JOIN keeps faces that belong to nobody; their person id and name stay empty.
std::vector<Face> get_faces_for_asset(CatalogConnection& db, AssetId id) {
  constexpr std::string_view kSql = R"(
    SELECT fd.id, fd.asset_id, fd.person_id, p.name, fd.bbox_json
    FROM face_detections fd LEFT JOIN persons p ON p.id = fd.person_id
    WHERE fd.asset_id = ?1 ORDER BY fd.id)";
  return db.query_rows(kSql, {id}, [&](const Row& row) {
    // The box is JSON text in column 4, so it is parsed here, apart from the four plain columns
    // that `read_into` takes.
    Face face{.bbox = parse_face_box(row.get<std::string_view>(4))};
    row.read_into(0, face.id, face.asset_id, face.person_id, face.person_name);
    if (Path crop = face_crop_path(db.cache_folder(), face.id); is_file(crop)) face.crop_path = std::move(crop);
    return face;
  });
}

bool are_faces_indexed(CatalogConnection& db, AssetId id) {
  // An asset without a row in `ai_indexed` counts as not analysed, just like one whose flag is 0.
  return db.query_value<bool>("SELECT faces_done FROM ai_indexed WHERE asset_id = ?1", {id}).value_or(false);
}

AssetFacesState get_asset_faces_state(CatalogConnection& db, AssetId id) {
  return {are_faces_indexed(db, id), get_faces_for_asset(db, id)};
}

}  // namespace grove
