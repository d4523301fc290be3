#pragma once

#include <span>

#include "db/connection.h"
#include "db/records.h"

// Archiving takes assets out of the everyday views and never touches their files. Archived assets can be filed in a
// tree of folders that exists only in the catalog.

namespace grove {

/// All folders, by name. Each counts the present assets filed directly in it.
std::vector<ArchiveFolder> list_archive_folders(CatalogConnection& db);

ArchiveFolder insert_archive_folder(CatalogConnection& db, std::string_view name,
                                    std::optional<ArchiveFolderId> parent);

/// Without a parent, to the top level. Refuses a move into the folder's own subtree.
void move_archive_folder(CatalogConnection& db, ArchiveFolderId id, std::optional<ArchiveFolderId> parent);

/// Its sub-folders move to the top level, and its assets stay archived.
void delete_archive_folder(CatalogConnection& db, ArchiveFolderId id);

/// Leaving the archive also leaves the folder. Answers how many of the ids name an asset.
std::int64_t set_archived_tx(CatalogConnection& db, std::span<const AssetId> assets, bool archived);

/// Archives the assets in that folder, or in none. Answers how many were filed: none, for an unknown folder.
std::int64_t assign_archive_folder_tx(CatalogConnection& db, std::span<const AssetId> assets,
                                      std::optional<ArchiveFolderId> folder);

}  // namespace grove
