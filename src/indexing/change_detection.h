#pragma once

#include <functional>

#include "indexing/cataloguing.h"
#include "indexing/known_files.h"
#include "indexing/skip_rules.h"
#include "platform/open_folder.h"

namespace grove {

struct FoundFile {
  std::string rel_path;
  Epoch mtime_epoch = 0;
};

/// How a root's folder differs from what the catalog knows of it.
struct RootChanges {
  /// New and changed files, the newest first.
  std::vector<FoundFile> to_index;
  /// The paths of assets that are gone and not yet marked so.
  std::vector<std::string> vanished;
  /// Missing assets that are back as they were.
  std::vector<AssetId> returned;
  /// Unchanged files whose identity the catalog does not know yet, or knows from another mount of their volume.
  std::vector<std::pair<AssetId, FileIdentity>> identities;
  /// For unchanged files that have no thumbnail.
  std::vector<ThumbnailJob> thumbnail_jobs;
  std::uint64_t unchanged = 0;
  /// Media files whose path is not UTF-8, which the catalog cannot hold.
  std::uint64_t unnameable = 0;
  /// Unfinished files of ours that a run which has ended left behind, by their paths below the root.
  std::vector<std::string> abandoned;
};

/// Walks the root's folder held open, through no link, and compares each media file's size, time and inode with
/// `known`; it opens no file. Every few hundred entries it calls `may_go_on`, which may wait, and gives up with none
/// when that answers false.
std::optional<RootChanges> detect_changes(const OpenFolder& root_folder, const SkipRules& skip_rules, KnownFiles known,
                                          const std::function<bool()>& may_go_on);

}  // namespace grove
