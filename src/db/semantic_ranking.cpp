#include "db/semantic_ranking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "db/own_connection.h"

namespace grove {
namespace {

constexpr std::string_view kVectorsSql =
    "SELECT asset_id, timestamp_sec, vector FROM semantic_vectors WHERE typeof(vector) = 'blob'";
constexpr std::string_view kIsShownSql = "SELECT 1 FROM assets WHERE id = ?1 AND is_missing = 0 AND is_archived = 0";

/// A score that is no number ranks last.
float rank_of(const RankedHit& hit) {
  return std::isnan(hit.score) ? -std::numeric_limits<float>::infinity() : hit.score;
}

/// The best assets so far, best first, each once. Few vectors ever come this far, so asking here whether their asset
/// is shown is much cheaper than a join.
class Leaders {
 public:
  Leaders(CatalogConnection& db, std::size_t count) : db_(db), count_(count) {}

  void offer(const RankedHit& hit) {
    if (hits_.size() == count_ && (hits_.empty() || rank_of(hit) <= rank_of(hits_.back()))) return;

    const auto earlier = std::ranges::find(hits_, hit.asset_id, &RankedHit::asset_id);
    if (earlier != hits_.end()) {
      if (rank_of(hit) <= rank_of(*earlier)) return;
      hits_.erase(earlier);
    } else if (!db_.query_value<bool>(kIsShownSql, {hit.asset_id})) {
      return;
    }
    hits_.insert(std::ranges::upper_bound(hits_, rank_of(hit), std::greater(), rank_of), hit);
    if (hits_.size() > count_) hits_.pop_back();
  }

  std::vector<RankedHit> take() { return std::move(hits_); }

 private:
  CatalogConnection& db_;
  std::size_t count_;
  std::vector<RankedHit> hits_;
};

/// Scores several vectors side by side. Each sum is the one that `dot_product` gives, but there every addition waits
/// for the one before it, which takes longer than reading the vector.
class Batch {
 public:
  explicit Batch(std::span<const float> query) : query_(query), values_(kSize * query.size()) {}

  bool is_full() const { return used_ == kSize; }

  /// `vector` holds as many floats as the query.
  void add(const RankedHit& hit, Blob vector) {
    std::memcpy(&values_[used_ * query_.size()], vector.data(), query_.size_bytes());
    hits_[used_++] = hit;
  }

  void score_into(Leaders& leaders) {
    std::array<float, kSize> sums{};
    for (std::size_t position = 0; position < query_.size(); ++position) {
      for (std::size_t row = 0; row < kSize; ++row)
        sums[row] += values_[row * query_.size() + position] * query_[position];
    }
    for (std::size_t row = 0; row < used_; ++row)
      leaders.offer({hits_[row].asset_id, sums[row], hits_[row].timestamp_sec});
    used_ = 0;
  }

 private:
  static constexpr std::size_t kSize = 8;

  std::span<const float> query_;
  std::vector<float> values_;
  std::array<RankedHit, kSize> hits_;
  std::size_t used_ = 0;
};

}  // namespace

CatalogConnection open_ranking_connection(const Catalog& catalog) {
  CatalogConnection db = open_own_connection(catalog);
  // A ranking reads every page once, so a page cache would only hold a copy of some vectors.
  db.execute_batch("PRAGMA cache_size = -500;");
  return db;
}

std::vector<RankedHit> rank_semantic_vectors(CatalogConnection& db, std::span<const float> query, std::size_t count) {
  Leaders leaders(db, count);
  Batch batch(query);
  for (Statement rows = db.prepare(kVectorsSql); rows.step();) {
    const Blob vector = rows.get<Blob>(2);
    const std::size_t length = vector.size() / sizeof(float);
    if (length == 0) continue;

    const RankedHit hit{.asset_id = rows.get<AssetId>(0), .timestamp_sec = rows.get<std::optional<double>>(1)};
    length == query.size() ? batch.add(hit, vector) : leaders.offer(hit);
    if (batch.is_full()) batch.score_into(leaders);
  }
  batch.score_into(leaders);
  return leaders.take();
}

}  // namespace grove
