#include "indexing/change_detection.h"

#include <algorithm>

#include "base/text.h"
#include "platform/folder_walk.h"
#include "platform/pending_file.h"

namespace grove {
namespace {

constexpr std::uint64_t kEntriesPerGate = 256;

/// Sorts one file into `changes`, and takes it off the files that are still to be found.
void compare_file(const Path& path, std::string rel_path, KnownFiles& unseen, RootChanges& changes) {
  if (!classify_media_file(path)) return;
  if (!is_valid_utf8(rel_path)) {
    ++changes.unnameable;
    return;
  }
  const std::optional<FileStatus> status = try_file_status(path, Links::keep);
  if (!status) return;

  const Epoch mtime_epoch = mtime_epoch_of(*status);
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
  if (!known.thumb_ready) changes.thumbnail_jobs.push_back({known.id, path, std::nullopt});
  if (known.reread_date) changes.dates_to_reread.push_back({known.id, path});
}

}  // namespace

std::optional<RootChanges> detect_changes(const Path& root_folder, const SkipRules& skip_rules, KnownFiles known,
                                          const std::function<bool()>& may_go_on) {
  const std::size_t prefix_length = (root_folder / "").native().size();
  const auto below_root = [&](const Path& path) { return std::string_view(path.native()).substr(prefix_length); };

  RootChanges changes;
  std::uint64_t entries = 1;
  const bool is_complete = walk_folder(root_folder, [&](const Path& path, FileKind kind) {
    const std::string_view rel_path = below_root(path);
    if (kind == FileKind::regular && is_abandoned_output(rel_path.substr(rel_path.rfind('/') + 1)))
      changes.abandoned.push_back(path);
    if (skip_rules.skips_entry(rel_path)) return WalkStep::skip;
    if (++entries % kEntriesPerGate == 0 && !may_go_on()) return WalkStep::stop;
    if (kind == FileKind::regular) compare_file(path, std::string(below_root(path)), known, changes);
    return WalkStep::go_on;
  });
  if (!is_complete) return std::nullopt;

  for (const auto& [rel_path, file] : known) {
    if (!file.is_missing) changes.vanished.push_back(rel_path);
  }
  std::ranges::sort(changes.to_index, std::greater(),
                    [](const FoundFile& file) { return std::tie(file.mtime_epoch, file.rel_path); });
  return changes;
}

}  // namespace grove
