/*
 * Climbs from the new parent towards the top of the tree, looking for the item.
 */
#include "db/folder_cycles.h"

namespace grove {
namespace {

constexpr int kMaxParentLinks = 64;

}  // namespace

bool would_close_cycle(CatalogConnection& db, std::string_view table, std::int64_t item, std::int64_t new_parent) {
  const std::string parent_of = fmt::format("SELECT parent_id FROM {} WHERE id = ?1 AND parent_id IS NOT NULL", table);
  std::optional<std::int64_t> current = new_parent;
  // The limit also ends the climb in a table that already holds a circle.
  for (int links = 0; current && current != item && links < kMaxParentLinks; ++links)
    current = db.query_value<std::int64_t>(parent_of, {current});
  // Only a climb that ran out of parents leaves this empty.
  return current.has_value();
}

}  // namespace grove
