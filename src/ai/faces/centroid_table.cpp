/*
 * Finds the two persons whose vectors score highest against a face, 32 persons at a time.
 * `persons_` leads from slot to person and `slots_` back. The slots have no gaps: a new person
 * goes to the end, and an erased one is replaced by the last.
 */
#include "ai/faces/centroid_table.h"

#include <algorithm>
#include <array>

namespace grove {
namespace {

/// So many sums fit into the processor's vector registers.
constexpr std::size_t kBlockSize = 32;

std::array<float, kBlockSize> score_block(std::span<const float> face, const float* block) {
  std::array<float, kBlockSize> scores{};
  for (const float value : face) {
#pragma unroll
    for (std::size_t person = 0; person < kBlockSize; ++person) scores[person] += value * block[person];
    block += kBlockSize;
  }
  return scores;
}

}  // namespace

// With a length of 128, slot 33 and index 2 give (1 * 128 + 2) * 32 + 1 = 4161.
std::size_t CentroidTable::offset_of(std::size_t slot, std::size_t index) const {
  return (slot / kBlockSize * length_ + index) * kBlockSize + slot % kBlockSize;
}

void CentroidTable::set(PersonId person, std::span<const float> centroid) {
  const auto [entry, is_new] = slots_.try_emplace(person, persons_.size());
  if (is_new) persons_.push_back(person);
  // Grows by a whole block: the 33rd person adds room for 32.
  if (values_.size() < persons_.size() * length_) values_.resize(values_.size() + kBlockSize * length_);
  for (std::size_t index = 0; index < length_; ++index) values_[offset_of(entry->second, index)] = centroid[index];
}

void CentroidTable::erase(PersonId person) {
  const std::size_t slot = slots_.at(person);
  const std::size_t last = persons_.size() - 1;
  for (std::size_t index = 0; index < length_; ++index)
    values_[offset_of(slot, index)] = values_[offset_of(last, index)];
  persons_[slot] = persons_[last];
  // Must precede the erasing below: if the person is itself the last, this line writes its entry
  // once more.
  slots_[persons_[slot]] = slot;
  persons_.pop_back();
  slots_.erase(person);
}

CentroidTable::Ranking CentroidTable::rank(std::span<const float> face, std::span<const PersonId> excluded) const {
  Ranking ranking;
  for (std::size_t first = 0; first < persons_.size(); first += kBlockSize) {
    const auto scores = score_block(face, values_.data() + offset_of(first, 0));
    // Stops at the last person, since the unused places of a block hold zeros or old values, which
    // would score too.
    for (std::size_t slot = first; slot < std::min(first + kBlockSize, persons_.size()); ++slot) {
      const float score = scores[slot - first];
      if (!(score > ranking.second_score) || std::ranges::count(excluded, persons_[slot]) > 0) continue;
      if (score > ranking.best_score) {
        ranking = {persons_[slot], score, ranking.best_score};
      } else {
        ranking.second_score = score;
      }
    }
  }
  return ranking;
}

}  // namespace grove
