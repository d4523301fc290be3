#include "organise/move_journal.h"

#include <limits>

#include "base/json.h"
#include "platform/files.h"

namespace grove {
namespace {

struct Move {
  AssetId asset;
  Path from;
  Path to;
  RootId root_id;
  Path rel_path;
  /// Absent from the entries of older versions, which let no newcomer give way.
  std::optional<AssetId> newest_before;
};
JSON_RECORD(Move, asset, from, to, root_id, rel_path, newest_before);

void forget(Catalog& catalog, AssetId asset) {
  ignoring_failure([&] { catalog.lock()->execute("DELETE FROM app_meta WHERE key = 'moving:' || ?1", {asset}); });
}

void finish(Catalog& catalog, const Move& move) {
  // While the source is still there, the asset is right where the catalog has it.
  const bool has_left = !path_exists(move.from);
  // With neither file in reach, a drive is away: the next start looks again.
  if (has_left && !is_file(move.to)) return;
  // The watcher or a scan may have made a new asset of the arrived file before the program died; without this, the
  // place would stay taken and the asset's tags, ratings and albums would stay with a missing file.
  if (has_left) {
    const AssetId newest_before = move.newest_before.value_or(AssetId(std::numeric_limits<std::int64_t>::max()));
    ignoring_failure([&] {
      store_relocated_place(*catalog.lock(), move.asset, place_in_root(move.root_id, move.rel_path), newest_before);
    });
  }
  forget(catalog, move.asset);
}

}  // namespace

JournalEntry::JournalEntry(Catalog& catalog, const Relocation& relocation, AssetId newest_before)
    : catalog_(catalog), asset_(relocation.asset) {
  const Move move{asset_,       relocation.from, relocation.to, relocation.place.root_id, relocation.place.rel_path,
                  newest_before};
  catalog.lock()->execute("INSERT OR REPLACE INTO app_meta (key, value) VALUES ('moving:' || ?1, ?2)",
                          {asset_, to_json(move)});
}

JournalEntry::~JournalEntry() {
  forget(catalog_, asset_);
}

void finish_interrupted_moves(Catalog& catalog) {
  const auto entries =
      catalog.lock()->query_values<std::string>("SELECT value FROM app_meta WHERE key GLOB 'moving:*'");
  for (const std::string& entry : entries) finish(catalog, from_json_text<Move>(entry));
}

}  // namespace grove
