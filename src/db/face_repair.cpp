/*
 * Compares the faces of each named person with the person's cover and detaches those that do not
 * fit. All persons are read and scored first; the changes are then written in one transaction
 * together with a marker in `app_meta`. Later calls find the marker and return at once, so a
 * person who is skipped here is not looked at again.
 */
#include "db/face_repair.h"

#include <unordered_map>

#include "db/embedding.h"
#include "db/transaction.h"

namespace grove {
namespace {

constexpr const char* kDoneMarker = "face_cluster_cleanup_v2";
constexpr float kMinimumScore = 0.52F;

struct NamedPerson {
  PersonId id;
  FaceId cover;
};

struct ScoredFace {
  FaceId id;
  AssetId asset_id;
  /// The cover, or assigned by hand.
  bool is_protected = false;
  /// None when the vector cannot be compared with the cover's.
  std::optional<float> score;
};

std::vector<NamedPerson> named_persons_with_cover(CatalogConnection& db) {
  return db.query_rows(
      "SELECT id, cover_face_id FROM persons WHERE name IS NOT NULL AND TRIM(name) != '' AND cover_face_id IS NOT NULL",
      {}, [](const Row& row) { return NamedPerson{row.get<PersonId>(0), row.get<FaceId>(1)}; });
}

Embedding vector_of(CatalogConnection& db, FaceId face) {
  const auto read = [](const Row& row) { return embedding_from_blob(row.get<Blob>(0)); };
  return db.query_row("SELECT vector FROM face_vectors WHERE face_id = ?1", {face}, read).value_or(Embedding());
}

// The join leaves out faces without a stored vector, so those are never judged and keep their
// person.
std::vector<ScoredFace> score_faces(CatalogConnection& db, const NamedPerson& person, const Embedding& cover_vector) {
  constexpr const char* kFaces = R"(
    SELECT fd.id, fd.asset_id, fd.is_manual, fv.vector
    FROM face_detections fd JOIN face_vectors fv ON fv.face_id = fd.id
    WHERE fd.person_id = ?1 ORDER BY fd.id)";
  return db.query_rows(kFaces, {person.id}, [&](const Row& row) {
    ScoredFace face;
    row.read_into(0, face.id, face.asset_id, face.is_protected);
    face.is_protected |= face.id == person.cover;
    const Embedding vector = embedding_from_blob(row.get<Blob>(3));
    if (vector.size() == cover_vector.size()) face.score = dot_product(vector, cover_vector);
    return face;
  });
}

// Keeps, for each asset, either its protected faces or the one unprotected face with the best
// score. Of three unprotected faces in one photo that score 0.60, 0.70 and 0.50, the last is below
// the minimum and the second displaces the first, so only 0.70 stays. A protected face that comes
// later would displace that one as well.
std::vector<FaceId> misfits_among(const std::vector<ScoredFace>& faces) {
  std::vector<FaceId> misfits;
  std::unordered_map<AssetId, ScoredFace> kept_by_asset;
  for (const ScoredFace& face : faces) {
    if (!face.is_protected && (!face.score || *face.score < kMinimumScore)) {
      misfits.push_back(face.id);
      continue;
    }
    const auto [entry, is_first] = kept_by_asset.try_emplace(face.asset_id, face);
    ScoredFace& kept = entry->second;
    if (is_first || (face.is_protected && kept.is_protected)) continue;

    // An unprotected face that gets this far has a score, so two numbers are compared here. On a
    // tie the earlier face stays.
    const bool wins = face.is_protected || (!kept.is_protected && face.score > kept.score);
    misfits.push_back(wins ? kept.id : face.id);
    if (wins) kept = face;
  }
  return misfits;
}

}  // namespace

void repair_face_assignments_once(CatalogConnection& db) {
  if (db.prepare("SELECT value FROM app_meta WHERE key = ?1", {kDoneMarker}).step()) return;

  std::vector<FaceId> covers;
  std::vector<FaceId> misfits;
  for (const NamedPerson& person : named_persons_with_cover(db)) {
    const Embedding cover_vector = vector_of(db, person.cover);
    // Without a cover vector the person's faces would go unscored and be taken for misfits, so
    // they are left alone.
    if (cover_vector.empty()) continue;
    covers.push_back(person.cover);
    for (const FaceId face : misfits_among(score_faces(db, person, cover_vector))) misfits.push_back(face);
  }

  with_immediate_transaction(db, [&] {
    for (const FaceId face : covers) db.execute("UPDATE face_detections SET is_manual = 1 WHERE id = ?1", {face});
    // The detection itself stays and only loses its person.
    for (const FaceId face : misfits) db.execute("UPDATE face_detections SET person_id = NULL WHERE id = ?1", {face});
    db.execute("INSERT OR REPLACE INTO app_meta (key, value) VALUES (?1, '1')", {kDoneMarker});
  });
}

}  // namespace grove
