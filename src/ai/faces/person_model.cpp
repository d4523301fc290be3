/*
 * Matches a face to a known person by dot products. Each person has a centroid, the mean direction
 * of the faces assigned automatically, and an anchor, made from the faces placed by hand or else
 * from the cover. The centroids, kept in one table per embedding length, rank the candidates; the
 * anchor then confirms the best one and decides which faces the centroid may learn from.
 * `entries_` and `centroids_` must change together.
 */
#include "ai/faces/person_model.h"

#include <algorithm>
#include <future>

#include "base/worker_pool.h"

namespace grove {
namespace {

constexpr float kAnchorFloor = kMatchThreshold - 0.08F;
/// A runner-up below this is no rival, however small the lead.
constexpr float kRivalFloor = kMatchThreshold - 0.05F;
/// A centroid that is less like the cover than this has drifted to someone else.
constexpr float kDriftFloor = 0.5F;
constexpr float kLearningFloor = 0.65F;
constexpr std::size_t kMostLearnedFaces = 24;
/// Connections that read the faces of all persons side by side, each a range of them.
constexpr std::size_t kMostReaders = 4;

// A face of another length is left out and not counted.
void add_to(Embedding& sum, std::size_t& count, const Embedding& face) {
  if (sum.size() != face.size()) return;
  std::ranges::transform(sum, face, sum.begin(), std::plus());
  ++count;
}

}  // namespace

// The first face sets the length of both sums. The first one placed by hand clears what the cover
// gave the anchor: with the cover read before it, `anchor_count` goes from 1 to 0 and back to 1.
// The result is the same in either order.
void PersonModelEntry::accumulate(const Embedding& face, bool is_manual, bool is_cover) {
  if (anchor_sum.empty()) anchor_sum = centroid_sum = Embedding(face.size());
  if (is_manual && !has_manual_anchor) {
    std::ranges::fill(anchor_sum, 0.0F);
    anchor_count = 0;
    has_manual_anchor = true;
  }
  if (is_manual || (is_cover && !has_manual_anchor)) add_to(anchor_sum, anchor_count, face);
  if (!is_manual) add_to(centroid_sum, centroid_count, face);
}

void PersonModelEntry::finalize() {
  centroid = normalize_embedding(centroid_sum);
  // Without a cover or a face placed by hand, the centroid serves as the anchor.
  anchor = anchor_count > 0 ? normalize_embedding(anchor_sum) : centroid;
  if (has_manual_anchor || dot_product(centroid, anchor) < kDriftFloor) centroid = anchor;
}

bool PersonModelEntry::learn(const Embedding& face) {
  if (has_manual_anchor || centroid_count >= kMostLearnedFaces || face.size() != anchor.size()) return false;
  // Measured against the anchor, which learning never moves, so a chain of slightly different
  // faces cannot carry the person away. The negated form also turns down NaN.
  if (!(dot_product(face, anchor) >= kLearningFloor)) return false;
  add_to(centroid_sum, centroid_count, face);
  centroid = normalize_embedding(centroid_sum);
  return true;
}

namespace {

/// The persons `p` who meet the SQL condition, in the order of their ids, each with its faces taken in.
std::vector<std::pair<PersonId, PersonModelEntry>> read_entries(CatalogConnection& db, std::string_view condition,
                                                                const SqlParameters& parameters = {}) {
  // SQLite keeps the table order of a CROSS JOIN, so it starts from the persons. `IS` gives false
  // rather than NULL for a person without a cover.
  constexpr std::string_view kFaces = R"(
    SELECT p.id, fv.vector, fd.is_manual, p.cover_face_id IS fd.id
    FROM persons p
    CROSS JOIN face_detections fd ON fd.person_id = p.id
    CROSS JOIN face_vectors fv ON fv.face_id = fd.id
    WHERE typeof(fv.vector) = 'blob' AND ({})
    ORDER BY p.id, fd.id)";
  std::vector<std::pair<PersonId, PersonModelEntry>> entries;
  for (Statement rows = db.prepare(fmt::format(kFaces, condition), parameters); rows.step();) {
    const Embedding face = embedding_from_blob(rows.get<Blob>(1));
    if (face.empty()) continue;
    const auto person = rows.get<PersonId>(0);
    // The rows are sorted by person, so a different id than the last one means a new person.
    if (entries.empty() || entries.back().first != person) entries.emplace_back(person, PersonModelEntry());
    entries.back().second.accumulate(face, rows.get<bool>(2), rows.get<bool>(3));
  }
  for (auto& [person, entry] : entries) entry.finalize();
  return entries;
}

}  // namespace

void PersonModel::load(CatalogConnection& db, std::string_view condition) {
  add_entries(read_entries(db, condition));
}

void PersonModel::load_all(CatalogConnection& db) {
  // Other connections would not see what the transaction has changed.
  if (db.in_transaction()) return load(db);
  const auto [first, last] =
      db.query_row("SELECT COALESCE(MIN(id), 0), COALESCE(MAX(id), 0) FROM persons", {}, [](const Row& row) {
          return std::pair(row.get<std::int64_t>(0), row.get<std::int64_t>(1));
        }).value();
  const auto parts = std::int64_t(std::min(processor_count(), kMostReaders));
  // Rounded up past the quotient so that `parts` ranges suffice. Ids 1 to 10 in 4 parts give a
  // step of 9 / 4 + 1 = 3 and the ranges 1–3, 4–6, 7–9 and 10–12. Without persons, one range from
  // 0 to 0 finds nothing.
  const std::int64_t step = (last - first) / parts + 1;
  std::vector<std::future<std::vector<std::pair<PersonId, PersonModelEntry>>>> reads;
  for (std::int64_t start = first; start <= last; start += step) {
    // `db` may be captured by reference: the futures wait for their threads when destroyed, even
    // if an earlier read has thrown.
    reads.push_back(std::async(std::launch::async, [&db, start, end = start + step - 1] {
      CatalogConnection reader = open_read_connection(db.catalog_path(), db.cache_folder());
      // Each page is read once, and a map spares copying it.
      reader.execute_batch("PRAGMA mmap_size = 268435456;");
      return read_entries(reader, "p.id BETWEEN ?1 AND ?2", {start, end});
    }));
  }
  // In the order of the ids, as one read would have given them.
  for (auto& read : reads) add_entries(read.get());
}

void PersonModel::forget(PersonId person) {
  if (const auto gone = entries_.extract(person)) centroids_.at(gone.mapped().centroid.size()).erase(person);
}

void PersonModel::add_face(PersonId person, const Embedding& face) {
  if (face.empty()) return;
  const auto [found, is_new] = entries_.try_emplace(person);
  PersonModelEntry& entry = found->second;
  if (is_new) {
    // As its own cover, the first face becomes both anchor and centroid.
    entry.accumulate(face, /*is_manual=*/false, /*is_cover=*/true);
    entry.finalize();
  }
  if (is_new || entry.learn(face)) publish_centroid(person, entry);
}

std::optional<PersonId> PersonModel::best_person_match(const Embedding& face,
                                                       std::span<const PersonId> excluded) const {
  // Only centroids as long as the face can be compared with it.
  const auto table = centroids_.find(face.size());
  if (table == centroids_.end()) return std::nullopt;
  const auto [best, score, second_score] = table->second.rank(face, excluded);
  if (!best || score < kMatchThreshold) return std::nullopt;

  const bool is_like_anchor = dot_product(face, entries_.at(*best).anchor) >= kAnchorFloor;
  // A runner-up 0.02 below the match threshold still has to trail by `kMatchMargin`; one 0.06
  // below it does not. Two similar persons therefore give no match rather than a guess.
  const bool is_clear = score - second_score >= kMatchMargin || second_score < kRivalFloor;
  return is_like_anchor && is_clear ? best : std::nullopt;
}

void PersonModel::add_entries(std::vector<std::pair<PersonId, PersonModelEntry>> entries) {
  for (auto& [person, entry] : entries) {
    // Before the move, which would leave the entry without its centroid. A person already in
    // `entries_` would keep the former entry beside the new centroid, hence `forget` before
    // loading again.
    publish_centroid(person, entry);
    entries_.try_emplace(person, std::move(entry));
  }
}

void PersonModel::publish_centroid(PersonId person, const PersonModelEntry& entry) {
  const std::size_t length = entry.centroid.size();
  centroids_.try_emplace(length, length).first->second.set(person, entry.centroid);
}

}  // namespace grove
