#include "indexing/indexing_job.h"

#include <algorithm>

#include "db/planner_statistics.h"

namespace grove {
namespace {

void end_run(ScanProgress& progress) {
  progress.is_scanning = false;
  progress.current_root.reset();
  progress.phase = ScanPhase::done;
  progress.progress_pct = 100;
  progress.message = fmt::format("Abgeschlossen ({} geprüft, {} neu, {} Vorschaubilder)", progress.scanned_files,
                                 progress.indexed_new, progress.thumbnails_generated);
}

/// False when a run is going, which then takes the roots.
bool begin_or_join_run(ScanState& scan, const std::vector<Root>& roots) {
  const auto progress = scan.progress.lock();
  if (progress->is_scanning) {
    const auto pending = scan.pending.lock();
    for (const Root& root : roots) {
      if (const auto waiting = std::ranges::find(*pending, root.id, &Root::id); waiting != pending->end()) {
        // Its drive may have come back since, or its patterns have changed.
        *waiting = root;
      } else {
        pending->push_back(root);
        ++progress->roots_total;
      }
    }
    return false;
  }
  *progress = {.is_scanning = true,
               .current_root = roots.front().display_name,
               .roots_total = roots.size(),
               .phase = ScanPhase::discovering,
               .progress_pct = kStartedPct,
               .message = "Starte Indexierung…"};
  scan.control.reset();
  return true;
}

/// Under both locks, so that a root that is asked for at this moment either joins this run or starts the next.
std::vector<Root> take_pending_or_end_run(ScanState& scan) {
  const auto progress = scan.progress.lock();
  std::vector<Root> roots = std::exchange(*scan.pending.lock(), {});
  if (scan.control.cancelled) roots.clear();
  if (roots.empty()) end_run(*progress);
  return roots;
}

void scan_and_count(const ScanContext& context, const Root& root) {
  try {
    scan_root(context, root);
    if (!context.scan.control.cancelled) refresh_planner_statistics(*context.catalog.lock());
  } catch (const std::exception& error) {
    log_warning(fmt::format("indexing {}: {}", root.display_name, error.what()));
  }
  {
    // A root with nothing to do has reported no share of its own.
    const auto progress = context.scan.progress.lock();
    ++progress->roots_done;
    progress->progress_pct = std::max(progress->progress_pct, run_pct(*progress, 0));
  }
  emit_scan_progress(context.events, context.scan);
}

void indexing_thread(const ScanContext& context, std::vector<Root> roots) {
  for (; !roots.empty(); roots = take_pending_or_end_run(context.scan)) {
    for (const Root& root : roots) {
      if (!context.scan.control.cancelled) scan_and_count(context, root);
    }
  }
  emit_scan_progress(context.events, context.scan);
  context.events.library_updated();
}

}  // namespace

void start_indexing(const ScanContext& context, JobThreads& jobs, std::vector<Root> roots) {
  if (roots.empty() || !begin_or_join_run(context.scan, roots)) return;
  emit_scan_progress(context.events, context.scan);
  try {
    jobs.spawn("indexing", context.scan.control, std::bind_front(indexing_thread, context, std::move(roots)));
  } catch (const std::exception&) {
    end_run(*context.scan.progress.lock());
    emit_scan_progress(context.events, context.scan);
    throw;
  }
}

}  // namespace grove
