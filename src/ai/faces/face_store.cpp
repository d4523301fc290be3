/*
 * Writes the faces found in a photo into the catalog, each tied to a person, in one transaction.
 * Former faces are first paired with new ones by overlap, then the unpaired ones are removed, and
 * only then are the new faces written, because matching depends on who is still in the photo. The
 * person model learns along the way and is thrown away if the transaction fails.
 */
#include "ai/faces/face_store.h"

#include <algorithm>

#include "db/face_boxes.h"
#include "db/person_cleanup.h"
#include "db/person_edits.h"
#include "db/persons.h"
#include "db/transaction.h"

namespace grove {
namespace {

struct FormerFace {
  FaceId id;
  std::optional<PersonId> person;
  FaceBox bbox{};
};

std::vector<FormerFace> former_faces(CatalogConnection& db, AssetId asset) {
  const auto read = [](const Row& row) {
    return FormerFace{row.get<FaceId>(0), row.get<std::optional<PersonId>>(1),
                      parse_face_box(row.get<std::string_view>(2))};
  };
  // Where older versions have doubled a face, the one that the user placed comes first and is taken.
  return db.query_rows(
      "SELECT id, person_id, bbox_json FROM face_detections WHERE asset_id = ?1 ORDER BY is_manual DESC, id", {asset},
      read);
}

/// For each new face the former one in its place, which is taken out of `former`.
std::vector<std::optional<FormerFace>> take_counterparts(std::vector<FormerFace>& former,
                                                         std::span<const EmbeddedFace> faces) {
  std::vector<std::optional<FormerFace>> counterparts(faces.size());
  std::vector<FormerFace> stale;
  // Former faces choose in turn, each taking the free new face that it overlaps most. With
  // overlaps of 0.7 and 0.9, both above the limit, it takes the second; a later former face can
  // then get only the first. An overlap of exactly `kSameFaceOverlap` is not enough.
  for (const FormerFace& old : former) {
    std::optional<FormerFace>* place = nullptr;
    float best_overlap = kSameFaceOverlap;
    for (std::size_t index = 0; index < faces.size(); ++index) {
      const float overlap = box_overlap(old.bbox, faces[index].bbox);
      if (counterparts[index] || overlap <= best_overlap) continue;
      place = &counterparts[index];
      best_overlap = overlap;
    }
    if (place) {
      *place = old;
    } else {
      stale.push_back(old);
    }
  }
  former = std::move(stale);
  return counterparts;
}

/// Placed by hand, or the last face of a person whose name would go with it.
bool holds_user_input(CatalogConnection& db, FaceId face) {
  // The LEFT JOIN keeps a face without a person in the result; its name is then NULL, so only
  // `is_manual` counts.
  constexpr std::string_view kSql = R"(
    SELECT fd.is_manual OR (p.name IS NOT NULL AND
                            NOT EXISTS (SELECT 1 FROM face_detections WHERE person_id = p.id AND id != fd.id))
    FROM face_detections fd LEFT JOIN persons p ON p.id = fd.person_id WHERE fd.id = ?1)";
  return db.query_value<bool>(kSql, {face}).value_or(false);
}

std::vector<FaceId> remove_stale_faces(CatalogConnection& db, std::span<const FormerFace> stale) {
  std::vector<FaceId> removed;
  // Checked and removed one by one, as each removal can change the next answer. If a named
  // person's last two faces are both stale, the first goes and the second, now the last, stays.
  for (const FormerFace& face : stale) {
    if (holds_user_input(db, face.id)) continue;
    dismiss_face(db, face.id);
    removed.push_back(face.id);
  }
  return removed;
}

/// Writes the faces of one photo.
class FaceWriter {
 public:
  // Create it after the stale faces are gone. `present_` then starts with the persons of all faces
  // that remain, so a new face cannot be matched to someone whose former face comes later in the
  // list.
  FaceWriter(CatalogConnection& db, AssetId asset, PersonModel& model)
      : db_(db),
        asset_(asset),
        model_(model),
        present_(db.query_values<PersonId>(
            "SELECT person_id FROM face_detections WHERE asset_id = ?1 AND person_id IS NOT NULL", {asset})) {}

  // A former face's person is kept without asking the model, which learns nothing from the new
  // embedding here. The row comes first, since the vector and the cover need its id.
  StoredFace write(const EmbeddedFace& face, const std::optional<FormerFace>& former) {
    const PersonId person = former && former->person ? *former->person : find_person(face.embedding);
    const FaceId id = former ? update_row(former->id, person, face.bbox) : insert_row(person, face.bbox);
    // A row that was kept may already have a vector from the former picture.
    db_.execute("INSERT OR REPLACE INTO face_vectors (face_id, vector) VALUES (?1, ?2)",
                {id, embedding_as_blob(face.embedding)});
    offer_as_cover(db_, person, id);
    return {id, person};
  }

 private:
  PersonId find_person(const Embedding& face) {
    const auto match = model_.best_person_match(face, present_);
    const PersonId person = match ? *match : db_.insert<PersonId>("INSERT INTO persons DEFAULT VALUES", {});
    // Both take effect at once: the next face of this photo can no longer get this person, while
    // one in the next photo can.
    present_.push_back(person);
    model_.add_face(person, face);
    return person;
  }

  FaceId insert_row(PersonId person, const FaceBox& box) {
    return db_.insert<FaceId>("INSERT INTO face_detections (asset_id, person_id, bbox_json) VALUES (?1, ?2, ?3)",
                              {asset_, person, to_json(box)});
  }

  FaceId update_row(FaceId id, PersonId person, const FaceBox& box) {
    db_.execute("UPDATE face_detections SET person_id = ?1, bbox_json = ?2 WHERE id = ?3", {person, to_json(box), id});
    return id;
  }

  CatalogConnection& db_;
  AssetId asset_;
  PersonModel& model_;
  /// Nobody is in a photo twice.
  std::vector<PersonId> present_;
};

// Asked inside the transaction: the models run without the catalog lock, so the photo may have
// been deleted or analysed in the meantime.
bool awaits_faces(CatalogConnection& db, AssetId asset) {
  return !are_faces_indexed(db, asset) && db.prepare("SELECT 1 FROM assets WHERE id = ?1", {asset}).step();
}

StoredFaces store_asset_faces_tx(AiState& ai, CatalogConnection& db, AssetId asset,
                                 std::span<const EmbeddedFace> faces) {
  if (!awaits_faces(db, asset)) return {};
  std::vector<FormerFace> former = former_faces(db, asset);
  const auto counterparts = take_counterparts(former, faces);
  // `former` holds only the faces without a counterpart by now.
  StoredFaces stored{.removed = remove_stale_faces(db, former)};

  // Only now: the removals may have taken persons with them.
  const auto known = ai.known_persons.lock();
  FaceWriter writer(db, asset, known->current(db, ai.persons_generation));
  for (std::size_t index = 0; index < faces.size(); ++index)
    stored.faces.push_back(writer.write(faces[index], counterparts[index]));

  // Written for a photo without faces too, or it would stay pending. On conflict `semantic_done`
  // keeps its value.
  db.execute(R"(INSERT INTO ai_indexed (asset_id, faces_done, semantic_done) VALUES (?1, 1, 0)
                ON CONFLICT(asset_id) DO UPDATE SET faces_done = 1)",
             {asset});
  return stored;
}

/// The model cannot be rolled back with the catalog.
StoredFaces all_or_nothing(AiState& ai, CatalogConnection& db, const std::function<StoredFaces()>& work) {
  try {
    return with_immediate_transaction(db, work);
  } catch (...) {
    // The next use then reads all persons from the catalog again.
    ai.known_persons.lock()->discard();
    throw;
  }
}

}  // namespace

StoredFaces store_asset_faces(AiState& ai, CatalogConnection& db, AssetId asset, std::span<const EmbeddedFace> faces) {
  return all_or_nothing(ai, db, [&] { return store_asset_faces_tx(ai, db, asset, faces); });
}

StoredFaces replace_asset_faces(AiState& ai, CatalogConnection& db, AssetId asset,
                                std::span<const EmbeddedFace> faces) {
  return all_or_nothing(ai, db, [&] {
    // With the former faces gone first, no new face finds a counterpart, and the list of removed
    // faces comes from here alone.
    std::vector<FaceId> removed = reset_asset_faces(db, asset);
    return StoredFaces{store_asset_faces_tx(ai, db, asset, faces).faces, std::move(removed)};
  });
}

}  // namespace grove
