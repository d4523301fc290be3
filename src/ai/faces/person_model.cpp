#include "ai/faces/person_model.h"

#include <algorithm>

namespace grove {
namespace {

constexpr float kAnchorFloor = kMatchThreshold - 0.08F;
/// A runner-up below this is no rival, however small the lead.
constexpr float kRivalFloor = kMatchThreshold - 0.05F;
/// A centroid that is less like the cover than this has drifted to someone else.
constexpr float kDriftFloor = 0.5F;
constexpr float kLearningFloor = 0.65F;
constexpr std::size_t kMostLearnedFaces = 24;

void add_to(Embedding& sum, std::size_t& count, const Embedding& face) {
  if (sum.size() != face.size()) return;
  std::ranges::transform(sum, face, sum.begin(), std::plus());
  ++count;
}

}  // namespace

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
  anchor = anchor_count > 0 ? normalize_embedding(anchor_sum) : centroid;
  if (has_manual_anchor || dot_product(centroid, anchor) < kDriftFloor) centroid = anchor;
}

bool PersonModelEntry::learn(const Embedding& face) {
  if (has_manual_anchor || centroid_count >= kMostLearnedFaces || face.size() != anchor.size()) return false;
  if (!(dot_product(face, anchor) >= kLearningFloor)) return false;
  add_to(centroid_sum, centroid_count, face);
  centroid = normalize_embedding(centroid_sum);
  return true;
}

void PersonModel::load(CatalogConnection& db, std::string_view condition) {
  constexpr std::string_view kFaces = R"(
    SELECT p.id, fv.vector, fd.is_manual, p.cover_face_id IS fd.id
    FROM persons p
    CROSS JOIN face_detections fd ON fd.person_id = p.id
    CROSS JOIN face_vectors fv ON fv.face_id = fd.id
    WHERE typeof(fv.vector) = 'blob' AND ({})
    ORDER BY p.id, fd.id)";
  std::vector<PersonId> loaded;
  for (Statement rows = db.prepare(fmt::format(kFaces, condition)); rows.step();) {
    const Embedding face = embedding_from_blob(rows.get<Blob>(1));
    if (face.empty()) continue;
    const auto [entry, is_new] = entries_.try_emplace(rows.get<PersonId>(0));
    if (is_new) loaded.push_back(entry->first);
    entry->second.accumulate(face, rows.get<bool>(2), rows.get<bool>(3));
  }
  for (const PersonId person : loaded) {
    PersonModelEntry& entry = entries_.at(person);
    entry.finalize();
    publish_centroid(person, entry);
  }
}

void PersonModel::forget(PersonId person) {
  if (const auto gone = entries_.extract(person)) centroids_.at(gone.mapped().centroid.size()).erase(person);
}

void PersonModel::add_face(PersonId person, const Embedding& face) {
  if (face.empty()) return;
  const auto [found, is_new] = entries_.try_emplace(person);
  PersonModelEntry& entry = found->second;
  if (is_new) {
    entry.accumulate(face, /*is_manual=*/false, /*is_cover=*/true);
    entry.finalize();
  }
  if (is_new || entry.learn(face)) publish_centroid(person, entry);
}

std::optional<PersonId> PersonModel::best_person_match(const Embedding& face,
                                                       std::span<const PersonId> excluded) const {
  const auto table = centroids_.find(face.size());
  if (table == centroids_.end()) return std::nullopt;
  const auto [best, score, second_score] = table->second.rank(face, excluded);
  if (!best || score < kMatchThreshold) return std::nullopt;

  const bool is_like_anchor = dot_product(face, entries_.at(*best).anchor) >= kAnchorFloor;
  const bool is_clear = score - second_score >= kMatchMargin || second_score < kRivalFloor;
  return is_like_anchor && is_clear ? best : std::nullopt;
}

void PersonModel::publish_centroid(PersonId person, const PersonModelEntry& entry) {
  const std::size_t length = entry.centroid.size();
  centroids_.try_emplace(length, length).first->second.set(person, entry.centroid);
}

}  // namespace grove
