/*
 * Carries out the user's edits to faces and persons as changes to `face_detections` and `persons`.
 * The edits call one another inside nested transactions, so moving a face to a new person creates
 * that person and assigns the face as one step. When a single face leaves a person, its row is
 * changed first and `cleanup_persons` runs after, because that looks for the faces that remain.
 */
#include "db/person_edits.h"

#include "base/text.h"
#include "db/person_cleanup.h"
#include "db/transaction.h"

namespace grove {
namespace {

/// None for an unknown face; inside, none for a face without a person.
auto find_person_of(CatalogConnection& db, FaceId face) {
  return db.query_value<std::optional<PersonId>>("SELECT person_id FROM face_detections WHERE id = ?1", {face});
}

// Expects a trimmed name, since the SQL trims only the stored one. Without `except`, `?2` is NULL
// and `id IS NOT NULL` holds for every row; `<>` would then match none. The lowest id wins among
// namesakes.
std::optional<PersonId> find_by_name(CatalogConnection& db, std::string_view name,
                                     std::optional<PersonId> except = std::nullopt) {
  return db.query_value<PersonId>(
      "SELECT id FROM persons WHERE LOWER(TRIM(name)) = LOWER(?1) AND id IS NOT ?2 ORDER BY id LIMIT 1",
      {name, except});
}

PersonId move_face_to_new_person(CatalogConnection& db, FaceId face, std::optional<std::string_view> name) {
  return with_immediate_transaction(db, [&] {
    return set_face_person(db, face, db.insert<PersonId>("INSERT INTO persons (name) VALUES (?1)", {name}));
  });
}

/// Naming a group says who its cover is, so that face becomes the anchor unless the user has placed one already.
void confirm_cover(CatalogConnection& db, PersonId person) {
  constexpr std::string_view kSql = R"(
    UPDATE face_detections SET is_manual = 1
    WHERE id = (SELECT cover_face_id FROM persons WHERE id = ?1)
      AND NOT EXISTS (SELECT 1 FROM face_detections WHERE person_id = ?1 AND is_manual = 1))";
  // With cover 7 and no manual face, face 7 becomes manual; if face 9 is manual already, nothing
  // changes.
  db.execute(kSql, {person});
}

}  // namespace

void dismiss_face(CatalogConnection& db, FaceId face) {
  with_immediate_transaction(db, [&] {
    // Read before the row goes, since only the row names the person. An unknown face and one
    // without a person both end as none.
    const std::optional<PersonId> person = find_person_of(db, face).value_or(std::nullopt);
    db.execute("DELETE FROM face_detections WHERE id = ?1", {face});
    if (person) cleanup_persons(db, *person, face);
  });
}

void merge_person_into(CatalogConnection& db, PersonId source, PersonId target) {
  // Otherwise the DELETE below would remove the very person who is to keep the faces.
  if (source == target) return;
  with_immediate_transaction(db, [&] {
    // The faces move before the person goes: the foreign key would set their `person_id` to NULL.
    db.execute("UPDATE face_detections SET person_id = ?1 WHERE person_id = ?2", {target, source});
    db.execute("DELETE FROM persons WHERE id = ?1", {source});
  });
}

void rename_person_or_merge(CatalogConnection& db, PersonId person, std::string_view name) {
  name = trim(name);
  if (name.empty()) {
    db.execute("UPDATE persons SET name = NULL WHERE id = ?1", {person});
  } else if (const auto namesake = find_by_name(db, name, person)) {
    // The person being renamed is the one that goes, and its id with it.
    merge_person_into(db, person, *namesake);
  } else {
    db.execute("UPDATE persons SET name = ?1 WHERE id = ?2", {name, person});
    // The name is stored by now and stays, even if no anchor can be set.
    ignoring_failure([&] { confirm_cover(db, person); });
  }
}

void set_person_hidden(CatalogConnection& db, PersonId person, bool hidden) {
  db.execute("UPDATE persons SET is_hidden = ?1 WHERE id = ?2", {hidden, person});
}

PersonId set_face_person(CatalogConnection& db, FaceId face, PersonId person) {
  with_immediate_transaction(db, [&] {
    const auto former = find_person_of(db, face);
    if (!former) fail("Gesicht nicht gefunden");
    db.execute("UPDATE face_detections SET person_id = ?1, is_manual = 1 WHERE id = ?2", {person, face});
    // Placing a face where it already is still makes it manual, but leaves cover and visibility
    // alone.
    if (*former == person) return;
    offer_as_cover(db, person, face);
    set_person_hidden(db, person, false);
    if (*former) cleanup_persons(db, **former, face);
  });
  return person;
}

PersonId move_face_to_named_person(CatalogConnection& db, FaceId face, std::string_view name) {
  name = trim(name);
  if (name.empty()) fail("Bitte einen Namen eingeben.");
  const auto person = find_by_name(db, name);
  return person ? set_face_person(db, face, *person) : move_face_to_new_person(db, face, name);
}

PersonId split_face_to_new_person(CatalogConnection& db, FaceId face) {
  return move_face_to_new_person(db, face, std::nullopt);
}

std::vector<FaceId> reset_asset_faces(CatalogConnection& db, AssetId asset) {
  return with_immediate_transaction(db, [&] {
    // Collected up front, as the loop deletes these rows.
    auto faces = db.query_values<FaceId>("SELECT id FROM face_detections WHERE asset_id = ?1", {asset});
    for (const FaceId face : faces) dismiss_face(db, face);
    db.execute("UPDATE ai_indexed SET faces_done = 0 WHERE asset_id = ?1", {asset});
    return faces;
  });
}

}  // namespace grove
