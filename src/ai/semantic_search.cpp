/*
 * Answers a text query with the assets whose stored vectors suit it best. The query is tokenized
 * and embedded, the vectors are ranked against it, and the hits are joined with their assets from
 * the catalog. Tokenizer, text encoder and ranking connection are created on first use and kept in
 * `AiState`, each behind its own lock.
 */
#include "ai/semantic_search.h"

#include <algorithm>

#include "ai/model_catalogue.h"
#include "ai/siglip.h"
#include "ai/tokenizer/tokenizer.h"
#include "base/text.h"
#include "db/semantic_ranking.h"

namespace grove {
namespace {

constexpr std::size_t kMaxHitCount = 500;

std::shared_ptr<const Tokenizer> cached_tokenizer(AiState& ai) {
  // Held while loading, so that simultaneous searches load the file once. The shared pointer lets
  // the caller go on using the tokenizer after the lock is gone.
  const auto tokenizer = ai.tokenizer.lock();
  if (!*tokenizer) {
    const auto file = find_model_file(ai.models_dir, kTokenizerFile);
    if (!file) fail("Tokenizer-Datei nicht gefunden.");
    *tokenizer = std::make_shared<const Tokenizer>(load_tokenizer(*file));
  }
  return *tokenizer;
}

Embedding embed_query(AiState& ai, std::string_view text) {
  const auto tokenizer = cached_tokenizer(ai);
  const TokenIds ids = with_prefix("Tokenisierung fehlgeschlagen: ", [&] { return tokenizer->encode(to_lower(text)); });

  // Held until the embedding is done, because a session serves one thread at a time.
  const auto session = ai.text_session.lock();
  std::optional<OnnxSession>& encoder = *session;
  if (!encoder) {
    const auto file = find_model_file(ai.models_dir, kTextModelFile);
    if (!file) fail("Text-Encoder-Modell nicht gefunden.");
    encoder = create_onnx_session(*file);
  }
  return embed_text_siglip2(*encoder, ids);
}

std::vector<RankedHit> rank(AiState& ai, const Catalog& catalog, const Embedding& query, std::size_t count) {
  const auto connection = ai.ranking_connection.lock();
  std::optional<CatalogConnection>& db = *connection;
  if (!db) db.emplace(open_ranking_connection(catalog));
  return rank_semantic_vectors(*db, query, count);
}

/// Leaves out the assets that have gone since they were ranked.
std::vector<SemanticHit> fetch_semantic_hit_assets(Catalog& catalog, const std::vector<RankedHit>& ranked) {
  std::vector<AssetId> ids(ranked.size());
  std::ranges::transform(ranked, ids.begin(), &RankedHit::asset_id);
  std::vector<Asset> assets = select_assets_by_id(*catalog.lock(), ids);
  check_files_on_disk(assets);

  std::vector<SemanticHit> hits;
  for (Asset& asset : assets) {
    // Always finds a hit, since the assets were selected by the ids of `ranked`.
    const RankedHit& hit = *std::ranges::find(ranked, asset.id, &RankedHit::asset_id);
    hits.push_back({std::move(asset), hit.score, hit.timestamp_sec});
  }
  return hits;
}

}  // namespace

std::vector<SemanticHit> semantic_search(AiState& ai, Catalog& catalog, std::string_view query, std::size_t top_k) {
  const std::string_view text = trim(query);
  // Comes before the check for the model, so a blank query gives no hits and no error even when
  // nothing is installed.
  if (text.empty()) return {};
  if (!is_ai_model_installed(ai.models_dir, kSemanticModels))
    fail(
        "Semantisches Such-Modell (SigLIP 2) ist noch nicht installiert. Bitte unter Einstellungen → Lokale KI laden.");

  // Brings the request into 1 to 500: 0 becomes 1, and 2000 becomes 500.
  const std::size_t count = std::clamp<std::size_t>(top_k, 1, kMaxHitCount);
  return fetch_semantic_hit_assets(catalog, rank(ai, catalog, embed_query(ai, text), count));
}

}  // namespace grove
