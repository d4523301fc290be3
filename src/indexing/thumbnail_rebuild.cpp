/*
 * Claims the shared scan state, resets the thumbnail flags and files, then releases the claim and
 * hands the roots to the indexing. Roots that queued up in the meantime go along in the same
 * start. A failure in the middle is kept until that start is made, and only then reaches the
 * caller.
 */
#include "indexing/thumbnail_rebuild.h"

#include <algorithm>

#include "db/cache_paths.h"
#include "db/thumb_flags.h"
#include "indexing/indexing_job.h"
#include "platform/files.h"

namespace grove {
namespace {

void hold_back_scans(ScanState& scan) {
  // Test and claim happen under one lock, so two callers cannot both get through.
  const auto progress = scan.progress.lock();
  if (progress->is_scanning) fail("Ein Scan läuft bereits – bitte kurz warten.");
  progress->is_scanning = true;
  progress->phase = ScanPhase::discovering;
  progress->message = "Thumbnail-Cache wird zurückgesetzt…";
}

/// Answers `roots`, followed by those that were held back.
std::vector<Root> release_scans(ScanState& scan, std::vector<Root> roots) {
  const auto progress = scan.progress.lock();
  progress->is_scanning = false;
  std::vector<Root> held_back = std::exchange(*scan.pending.lock(), {});
  for (Root& root : held_back) {
    // Roots added by this loop are compared too: 1, 2 with 2, 3, 3 held back gives 1, 2, 3.
    if (std::ranges::count(roots, root.id, &Root::id) == 0) roots.push_back(std::move(root));
  }
  return roots;
}

/// Answers the online roots.
std::vector<Root> reset_thumbnails(Catalog& catalog) {
  // The flags fall before the files, so a stop in between leaves no flag that promises a deleted
  // thumbnail.
  reset_all_thumb_ready(*catalog.lock());
  std::vector<Root> roots = list_root_folders(*catalog.lock());
  std::erase_if(roots, [](const Root& root) { return !root.is_online; });

  const Path folder = catalog.lock()->cache_folder() / kThumbsFolder;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  ignoring_failure([&] { create_folders(folder, Readers::owner); });
  return roots;
}

}  // namespace

std::size_t rebuild_thumbnails(const ScanContext& context, JobThreads& jobs,
                               const std::function<void()>& refresh_volumes) {
  hold_back_scans(context.scan);
  std::vector<Root> roots;
  std::exception_ptr failure;
  try {
    refresh_volumes();
    roots = reset_thumbnails(context.catalog);
  } catch (...) {
    failure = std::current_exception();
  }
  // After a failed reset `roots` is still empty, and only those held back are started.
  start_indexing(context, jobs, release_scans(context.scan, roots));
  if (failure) std::rethrow_exception(failure);
  return roots.size();
}

}  // namespace grove
