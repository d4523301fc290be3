/*
 * Compares a root's folder with the files the catalog knows, and sorts the differences by what has
 * to be done about them. Each media file found is taken out of the known ones, so what remains
 * after the walk was not found. This holds only for a complete walk: after a broken-off one, files
 * not yet reached would pass for vanished.
 */
#include "indexing/change_detection.h"

#include <algorithm>

#include "base/text.h"
#include "platform/folder_walk.h"
#include "platform/pending_file.h"

namespace grove {
namespace {

constexpr std::uint64_t kEntriesPerGate = 256;

/// Sorts one file into `changes`, and takes it off the files that are still to be found.
void compare_file(const WalkEntry& file, const Path& root_folder, KnownFiles& unseen, RootChanges& changes) {
  const Path name(file.name);
  if (!classify_media_file(name)) return;
  if (!is_valid_utf8(file.rel_path)) {
    ++changes.unnameable;
    return;
  }
  const std::optional<FileStatus> status = file.folder.status(name);
  // What was listed as a file may be a link by now.
  if (!status || status->kind != FileKind::regular) return;

  std::string rel_path(file.rel_path);
  const Epoch mtime_epoch = mtime_epoch_of(*status);
  // Taken out even if the file has changed, or it would be reported both as changed and as
  // vanished.
  const auto entry = unseen.extract(rel_path);
  if (!entry || std::cmp_not_equal(entry.mapped().file_size, status->size) ||
      entry.mapped().mtime_epoch != mtime_epoch || is_other_file(entry.mapped().identity, status->identity)) {
    changes.to_index.push_back({std::move(rel_path), mtime_epoch});
    return;
  }
  const KnownFile& known = entry.mapped();
  ++changes.unchanged;
  if (known.is_missing) changes.returned.push_back(known.id);
  if (known.identity != status->identity) changes.identities.emplace_back(known.id, status->identity);
  if (!known.thumb_ready)
    changes.thumbnail_jobs.push_back({known.id, join_rel_path(root_folder, rel_path), std::nullopt});
}

}  // namespace

std::optional<RootChanges> detect_changes(const OpenFolder& root_folder, const SkipRules& skip_rules, KnownFiles known,
                                          const std::function<bool()>& may_go_on) {
  RootChanges changes;
  std::uint64_t entries = 1;
  const bool is_complete = walk_folder(root_folder, [&](const WalkEntry& entry) {
    // Comes before the skip rules, so leftovers are collected even where a rule skips them.
    if (entry.kind == FileKind::regular && is_abandoned_output(entry.name))
      changes.abandoned.emplace_back(entry.rel_path);
    if (skip_rules.skips_entry(entry.rel_path)) return WalkStep::skip;
    // The count starts at 1 and leaves out skipped entries, so the gate is first asked at the
    // 255th entry and then at every 256th after it.
    if (++entries % kEntriesPerGate == 0 && !may_go_on()) return WalkStep::stop;
    if (entry.kind == FileKind::regular) compare_file(entry, root_folder.path(), known, changes);
    return WalkStep::go_on;
  });
  if (!is_complete) return std::nullopt;

  for (const auto& [rel_path, file] : known) {
    if (!file.is_missing) changes.vanished.push_back(rel_path);
  }
  // Files of equal time go by path in descending order: (200, a), (100, b), (100, a).
  std::ranges::sort(changes.to_index, std::greater(),
                    [](const FoundFile& file) { return std::tie(file.mtime_epoch, file.rel_path); });
  return changes;
}

}  // namespace grove
