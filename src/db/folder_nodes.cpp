/*
 * Counts a root's assets by folder and gives each folder the root's own state.
 */
#include "db/folder_nodes.h"

#include "db/roots.h"

namespace grove {

std::vector<FolderNode> get_folder_nodes(CatalogConnection& db, RootId root_id) {
  const std::optional<Root> root = get_root_folder(db, root_id);
  if (!root) fail("Root nicht gefunden");

  // The second sort key settles the order of folders that differ only in case.
  constexpr const char* kFolderCounts = R"(
    SELECT rel_dir, COUNT(*) FROM assets WHERE root_id = ?1 AND is_missing = 0 AND is_archived = 0
    GROUP BY rel_dir ORDER BY rel_dir COLLATE NOCASE, rel_dir)";
  return db.query_rows(kFolderCounts, {root_id}, [&](const Row& row) {
    FolderNode node{.root_id = root_id, .is_online = root->is_online, .read_only = root->read_only};
    row.read_into(0, node.rel_dir, node.asset_count);
    // Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0: "a" stays whole, while "a/b"
    // gives "b".
    node.name = node.rel_dir.empty() ? root->display_name : node.rel_dir.substr(node.rel_dir.rfind('/') + 1);
    return node;
  });
}

}  // namespace grove
