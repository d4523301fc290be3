#include "db/semantic_vectors.h"

#include <cmath>
#include <random>

#include "db/pending_ai_assets.h"
#include "db/semantic_ranking.h"
#include "support/test_catalog.h"
#include "support/testing.h"

namespace grove {
namespace {

struct SemanticVectors : testing::Test, TestCatalog {
  RootId root = seed_root(db, "/fotos");

  AssetId add(const std::string& name, const Embedding& vector) {
    const AssetId id = seed_asset(db, root, name);
    store_semantic_vector(db, id, std::nullopt, vector);
    return id;
  }

  std::vector<Path> pending_paths() {
    std::vector<Path> paths;
    for (const PendingAiAsset& asset : list_assets_pending_semantic(db)) paths.push_back(asset.abs_path);
    return paths;
  }
};

TEST_F(SemanticVectors, PendingAreThePresentOnlineAssetsThatAreNotDone) {
  const AssetId archived = seed_asset(db, root, "old.jpg", {.taken_at = 1});
  seed_asset(db, root, "sub/new.mp4", {.taken_at = 2, .media_type = "video"});
  const AssetId done = seed_asset(db, root, "done.jpg");
  db.execute("UPDATE assets SET is_archived = 1 WHERE id = ?1", {archived});
  db.execute("UPDATE assets SET is_missing = 1 WHERE id = ?1", {seed_asset(db, root, "missing.jpg")});
  db.execute("INSERT INTO ai_indexed (asset_id, faces_done) VALUES (?1, 1), (?2, 1)", {archived, done});
  mark_semantic_done(db, done);

  EXPECT_THAT(pending_paths(), ElementsAre("/fotos/sub/new.mp4", "/fotos/old.jpg"));
  EXPECT_EQ(db.query_value<int>("SELECT SUM(faces_done) FROM ai_indexed"), 2);

  db.execute("UPDATE volumes SET is_online = 0");
  EXPECT_THAT(pending_paths(), IsEmpty());
}

TEST_F(SemanticVectors, RankingSurvivesOddRowsAndHidesWhatIsPutAway) {
  const AssetId no_number = add("nan.jpg", {NAN, 0});
  const AssetId opposite = add("opposite.jpg", {1, 0});
  store_semantic_vector(db, opposite, std::nullopt, Embedding{-1, 0});
  const AssetId other_length = add("other.jpg", {1, 0, 0});
  const AssetId best = add("best.jpg", {0.5, 0});
  add("empty.jpg", {});
  db.execute("UPDATE semantic_vectors SET vector = 'some text' WHERE asset_id = ?1", {add("text.jpg", {1, 0})});
  db.execute("UPDATE assets SET is_archived = 1 WHERE id = ?1", {add("archived.jpg", {1, 0})});
  db.execute("UPDATE assets SET is_missing = 1 WHERE id = ?1", {add("missing.jpg", {1, 0})});

  std::vector<AssetId> ids;
  for (const RankedHit& hit : rank_semantic_vectors(db, Embedding{1, 0}, 10)) ids.push_back(hit.asset_id);
  EXPECT_THAT(ids, ElementsAre(best, other_length, opposite, no_number));
}

TEST_F(SemanticVectors, RankingGivesEachAssetsBestFrameWhereverItIsStored) {
  std::mt19937 random(1);
  const auto any_vector = [&] {
    Embedding vector(33);
    for (float& value : vector) value = std::uniform_real_distribution<float>(-1, 1)(random);
    return vector;
  };
  const Embedding query = any_vector();
  std::vector<RankedHit> expected;
  for (int index = 0; index < 31; ++index) expected.push_back({seed_asset(db, root, std::to_string(index)), -INFINITY});
  for (int second = 0; second < 5; ++second) {
    for (RankedHit& best : expected) {
      const Embedding frame = any_vector();
      store_semantic_vector(db, best.asset_id, second, frame);
      if (dot_product(frame, query) > best.score) best = {best.asset_id, dot_product(frame, query), second};
    }
  }
  std::ranges::sort(expected, std::greater(), &RankedHit::score);
  expected.resize(7);

  EXPECT_EQ(rank_semantic_vectors(db, query, 7), expected);
}

}  // namespace
}  // namespace grove
