/*
 * Keeps the person model in step with the face rows without reading everything each time.
 * Temporary triggers note the persons whose faces change; `refreshed` reads just those again and
 * clears the notes, while `current` does so only if the generation has moved on or a face was
 * deleted.
 */
#include "ai/faces/known_persons.h"

#include <utility>

namespace grove {
namespace {

// Not INSERT OR IGNORE: a trigger that a cascade fires loses that clause.
constexpr const char* kNoteChanges = R"(
  CREATE TEMP TABLE IF NOT EXISTS changed_persons (
    lost_face INTEGER, person_id INTEGER, PRIMARY KEY (lost_face, person_id)) WITHOUT ROWID;
  CREATE TEMP TRIGGER IF NOT EXISTS face_added AFTER INSERT ON face_detections BEGIN
    INSERT INTO changed_persons VALUES (0, IFNULL(NEW.person_id, 0)) ON CONFLICT DO NOTHING;
  END;
  CREATE TEMP TRIGGER IF NOT EXISTS face_changed AFTER UPDATE ON face_detections BEGIN
    INSERT INTO changed_persons VALUES (0, IFNULL(OLD.person_id, 0)) ON CONFLICT DO NOTHING;
    INSERT INTO changed_persons VALUES (0, IFNULL(NEW.person_id, 0)) ON CONFLICT DO NOTHING;
  END;
  CREATE TEMP TRIGGER IF NOT EXISTS face_deleted AFTER DELETE ON face_detections BEGIN
    INSERT INTO changed_persons VALUES (1, IFNULL(OLD.person_id, 0)) ON CONFLICT DO NOTHING;
  END;)";

PersonModel load_person_model(CatalogConnection& db) {
  db.execute_batch(kNoteChanges);
  PersonModel model;
  model.load_all(db);
  return model;
}

PersonModel reload_changed_persons(CatalogConnection& db, PersonModel model) {
  // Persons must be forgotten first, because loading does not overwrite an entry that exists. One
  // without faces left is not loaded again and so stays out. Id 0, noted for faces without a
  // person, is skipped if the model does not hold it.
  for (const PersonId person : db.query_values<PersonId>("SELECT person_id FROM changed_persons")) model.forget(person);
  model.load(db, "p.id IN (SELECT person_id FROM changed_persons)");
  return model;
}

bool has_lost_faces(CatalogConnection& db) {
  return db.prepare("SELECT 1 FROM changed_persons WHERE lost_face = 1").step();
}

}  // namespace

PersonModel& KnownPersons::refreshed(CatalogConnection& db, std::uint64_t generation) {
  // Taken out first, so that a failure leaves no half-read model behind.
  std::optional<PersonModel> former = std::exchange(model_, std::nullopt);
  PersonModel model = former ? reload_changed_persons(db, std::move(*former)) : load_person_model(db);
  // Cleared only after a successful read. If the read fails, the model is missing and the next
  // call reads everything.
  db.execute("DELETE FROM changed_persons");
  generation_ = generation;
  return model_.emplace(std::move(model));
}

PersonModel& KnownPersons::current(CatalogConnection& db, std::uint64_t generation) {
  // Added faces alone cause no reading, as `add_face` has already told the model. `model_` is
  // tested first because the table of notes exists only once a model was loaded.
  return model_ && generation == generation_ && !has_lost_faces(db) ? *model_ : refreshed(db, generation);
}

}  // namespace grove
