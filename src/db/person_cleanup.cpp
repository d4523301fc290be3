/*
 * Keeps persons and covers consistent after a face has moved: one call tidies up the person it
 * left, the other serves the person it joined.
 */
#include "db/person_cleanup.h"

namespace grove {

void cleanup_persons(CatalogConnection& db, PersonId person, FaceId face) {
  const auto first_face =
      db.query_value<FaceId>("SELECT id FROM face_detections WHERE person_id = ?1 ORDER BY id LIMIT 1", {person});
  if (!first_face) {
    db.execute("DELETE FROM persons WHERE id = ?1", {person});
    return;
  }
  // Touches the cover only if it was the departed face; the person's lowest face id takes over.
  db.execute("UPDATE persons SET cover_face_id = ?1 WHERE id = ?2 AND cover_face_id = ?3", {*first_face, person, face});
}

void offer_as_cover(CatalogConnection& db, PersonId person, FaceId face) {
  db.execute("UPDATE persons SET cover_face_id = ?1 WHERE id = ?2 AND cover_face_id IS NULL", {face, person});
}

}  // namespace grove
