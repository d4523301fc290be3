#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "base/ids.h"

namespace grove {

/// One vector for each person, all of one length, laid out so that a face is compared with many at once. Each sum
/// still runs in index order, so a score is exactly that of `dot_product`.
class CentroidTable {
 public:
  struct Ranking {
    std::optional<PersonId> best;
    float best_score = -1;
    float second_score = -1;
  };

  explicit CentroidTable(std::size_t length) : length_(length) {}

  void set(PersonId person, std::span<const float> centroid);

  void erase(PersonId person);

  Ranking rank(std::span<const float> face, std::span<const PersonId> excluded) const;

 private:
  std::size_t offset_of(std::size_t slot, std::size_t index) const;

  std::size_t length_;
  std::vector<PersonId> persons_;
  std::unordered_map<PersonId, std::size_t> slots_;
  /// Blocks of persons. Within a block come their first values, then their second ones, and so on.
  std::vector<float> values_;
};

}  // namespace grove
