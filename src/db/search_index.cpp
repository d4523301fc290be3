#include "db/search_index.h"

#include "db/transaction.h"

namespace grove {
namespace {

// The column is named for the model, but holds the make before it: a COOLPIX's model does not say Nikon.
constexpr const char* kEntryValues = R"(
    a.file_name, a.rel_path, TRIM(COALESCE(m.camera_make, '') || ' ' || COALESCE(m.camera_model, '')), a.format_tag
    FROM assets a LEFT JOIN media_meta m ON m.asset_id = a.id)";

/// Set once the entries of a catalog hold the camera's make.
constexpr const char* kMakesIndexedMarker = "search_index_camera_make_v1";

void remove_entries(CatalogConnection& db, std::string_view assets_column, const SqlValue& value) {
  constexpr const char* kRemove = R"(
    INSERT INTO assets_fts (assets_fts, rowid, file_name, rel_path, camera_model, format_tag)
    SELECT 'delete', a.id, {} WHERE a.{} = ?1 ORDER BY a.id)";
  ignoring_failure([&] { db.execute(fmt::format(kRemove, kEntryValues, assets_column), {value}); });
}

/// Older entries hold the model alone, so they cannot be removed one by one with today's values. A table's options are
/// fixed when it is made.
void make_index_anew(CatalogConnection& db) {
  constexpr const char* kAddAll = R"(
    INSERT INTO assets_fts (rowid, file_name, rel_path, camera_model, format_tag) SELECT a.id, {} ORDER BY a.id)";
  with_immediate_transaction(db, [&] {
    db.execute_batch("DROP TABLE assets_fts");
    db.execute_batch(kSearchIndexCreation);
    db.execute(fmt::format(kAddAll, kEntryValues));
    db.execute_batch(kSettleSearchIndex);
    db.execute("INSERT OR REPLACE INTO app_meta (key, value) VALUES (?1, '1')", {kMakesIndexedMarker});
  });
}

}  // namespace

std::string_view first_characters(std::string_view term, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < term.size(); ++end) {
    const bool begins_character = (static_cast<unsigned char>(term[end]) & 0xC0) != 0x80;
    if (begins_character && characters++ == count) break;
  }
  return term.substr(0, end);
}

std::optional<std::vector<std::string>> index_terms_beginning(CatalogConnection& db, std::string_view prefix,
                                                              std::size_t most) {
  return index_term_prefixes(db, prefix, std::string::npos, most);
}

std::optional<std::vector<std::string>> index_term_prefixes(CatalogConnection& db, std::string_view prefix,
                                                            std::size_t characters, std::size_t most) {
  // Each step seeks the next term: asking for a term greater than the last would pass each of its entries first. No
  // term holds a control character, so none lies between a term and itself followed by one; nor the byte 0xFF, which
  // UTF-8 never has, so every term that a cut term begins lies before it followed by that.
  std::vector<std::string> cut_terms;
  for (std::string from(prefix);;) {
    const std::optional<std::string> term = db.term_memory().next_term(db, from);
    if (!term || !term->starts_with(prefix)) return cut_terms;
    if (cut_terms.size() == most) return std::nullopt;
    std::string cut(first_characters(*term, characters));
    // A term shorter than `characters` stands for itself alone; a cut of that length for all the terms that it begins.
    const bool shorter = first_characters(*term, characters - 1) == *term;
    from = cut + (shorter ? '\x01' : '\xFF');
    cut_terms.push_back(std::move(cut));
  }
}

std::optional<std::string> TermMemory::next_term(CatalogConnection& db, const std::string& from) {
  constexpr const char* kStructure = "SELECT hex(block) FROM assets_fts_data WHERE id = 10";
  constexpr const char* kNextTerm = "SELECT term FROM temp.search_index_terms WHERE term >= ?1 LIMIT 1";
  constexpr std::size_t kMostKept = 4096;
  std::string structure = db.query_value<std::string>(kStructure).value_or("");
  if (structure != structure_ || next_terms_.size() == kMostKept) {
    structure_ = std::move(structure);
    next_terms_.clear();
  }
  const auto [known, added] = next_terms_.try_emplace(from);
  if (added) known->second = db.query_value<std::string>(kNextTerm, {from});
  return known->second;
}

void prepare_term_lookups(CatalogConnection& db) {
  db.execute_batch(
      "CREATE VIRTUAL TABLE IF NOT EXISTS temp.search_index_terms USING fts5vocab(main, assets_fts, instance)");
}

void reindex_asset_fts(CatalogConnection& db, AssetId id) {
  remove_entries(db, "id", id);
}

void remove_root_from_fts(CatalogConnection& db, RootId root) {
  remove_entries(db, "root_id", root);
}

void insert_asset_fts_row(CatalogConnection& db, AssetId id) {
  constexpr const char* kAdd = R"(
    INSERT INTO assets_fts (rowid, file_name, rel_path, camera_model, format_tag) SELECT a.id, {} WHERE a.id = ?1)";
  db.execute(fmt::format(kAdd, kEntryValues), {id});
}

void bring_search_index_up_to_date(CatalogConnection& db) {
  if (!db.prepare("SELECT value FROM app_meta WHERE key = ?1", {kMakesIndexedMarker}).step()) make_index_anew(db);
}

void index_search_prefixes(CatalogConnection& db) {
  const bool prefixes_indexed =
      db.query_value<bool>("SELECT instr(sql, ?1) > 0 FROM sqlite_schema WHERE name = 'assets_fts'",
                           {std::string(kIndexedPrefixes)}) == true;
  if (!prefixes_indexed) make_index_anew(db);
}

}  // namespace grove
