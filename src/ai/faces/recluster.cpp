/*
 * Planning and applying are two separate steps, because the catalog may change between them. The
 * plan compares each unplaced face with a model of the named persons, all read in one transaction
 * that is rolled back at the end. Applying then checks each move again within its UPDATE, so an
 * outdated plan does no more than move fewer faces.
 */
#include "ai/faces/recluster.h"

#include <set>

#include "ai/faces/person_model.h"
#include "base/scope_exit.h"
#include "db/person_cleanup.h"
#include "db/transaction.h"

namespace grove {
namespace {

/// Persons who are in a photo, or will be.
using TakenPairs = std::set<std::pair<AssetId, PersonId>>;

TakenPairs named_persons_in_photos(CatalogConnection& db) {
  const auto pairs = db.query_rows(
      "SELECT fd.asset_id, p.id FROM persons p JOIN face_detections fd ON fd.person_id = p.id WHERE TRIM(p.name) != ''",
      {}, [](const Row& row) { return std::pair(row.get<AssetId>(0), row.get<PersonId>(1)); });
  return {pairs.begin(), pairs.end()};
}

// `IS` rather than `=` lets a face without a person match a previous person of null. When no row
// fits, neither the cover nor the old person is touched.
bool move_face(CatalogConnection& db, const ReclusterAssignment& move) {
  constexpr std::string_view kSql = R"(
    UPDATE face_detections AS fd SET person_id = ?1
    WHERE id = ?2 AND person_id IS ?3 AND is_manual = 0
      AND EXISTS (SELECT 1 FROM persons WHERE id = ?1 AND TRIM(name) != '')
      AND NOT EXISTS (SELECT 1 FROM persons WHERE id = ?3 AND TRIM(name) != '')
      AND NOT EXISTS (SELECT 1 FROM face_detections WHERE person_id = ?1 AND asset_id = fd.asset_id))";
  if (db.execute(kSql, {move.person_id, move.face_id, move.previous_person_id}) == 0) return false;
  offer_as_cover(db, move.person_id, move.face_id);
  if (move.previous_person_id) cleanup_persons(db, *move.previous_person_id, move.face_id);
  return true;
}

}  // namespace

std::vector<ReclusterAssignment> plan_recluster(CatalogConnection& db, const std::stop_token& stop) {
  constexpr std::string_view kCandidates = R"(
    SELECT fd.id, fd.asset_id, fd.person_id, fv.vector
    FROM face_detections fd
    CROSS JOIN face_vectors fv ON fv.face_id = fd.id
    LEFT JOIN persons p ON p.id = fd.person_id
    WHERE fd.is_manual = 0 AND IFNULL(TRIM(p.name), '') = '' AND typeof(fv.vector) = 'blob'
    ORDER BY fd.id)";
  db.execute("BEGIN");
  const ScopeExit end_snapshot([&] { ignoring_failure([&] { db.execute("ROLLBACK"); }); });

  PersonModel named;
  named.load(db, "TRIM(p.name) != ''");
  if (named.empty()) return {};

  TakenPairs taken = named_persons_in_photos(db);
  std::vector<ReclusterAssignment> assignments;
  for (Statement rows = db.prepare(kCandidates); rows.step();) {
    // A stopped run drops the moves found so far, so half a plan is never applied.
    if (stop.stop_requested()) return {};
    const auto person = named.best_person_match(embedding_from_blob(rows.get<Blob>(3)));
    // The insertion also reserves the pair, so two faces of one photo cannot go to the same
    // person. If faces 5 and 9 of a photo both match person 7, face 5 gets the move, as the rows
    // come by id, and face 9 stays.
    if (person && taken.emplace(rows.get<AssetId>(1), *person).second)
      assignments.push_back({rows.get<std::optional<PersonId>>(2), rows.get<FaceId>(0), *person});
  }
  return assignments;
}

std::size_t apply_recluster_assignments(CatalogConnection& db, std::span<const ReclusterAssignment> assignments) {
  if (assignments.empty()) return 0;
  return with_immediate_transaction(db, [&] {
    std::size_t moved = 0;
    for (const ReclusterAssignment& assignment : assignments) moved += move_face(db, assignment);
    return moved;
  });
}

}  // namespace grove
