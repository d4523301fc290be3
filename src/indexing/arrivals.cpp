/*
 * Brings settled files into the catalog in three passes: a triage against what is already stored,
 * a parallel read of the files left over, and one store followed by their thumbnails. The passes
 * run strictly in turn on the calling thread, which hands out the parallel work and waits for it.
 * The catalog is locked for short lookups and for the store, but not while files are read or
 * decoded.
 */
#include "indexing/arrivals.h"

#include "base/worker_pool.h"
#include "indexing/cataloguing.h"
#include "indexing/known_files.h"
#include "indexing/root_scan.h"
#include "volumes/root_guard.h"

namespace grove {
namespace {

struct Triage {
  std::vector<std::string> to_index;
  /// An asset that was missing is back in its place.
  bool any_returned = false;
};

void triage_file(CatalogConnection& db, RootId root, const SettledFile& file, Triage& triage) {
  const auto size = static_cast<std::int64_t>(file.status.size);
  const auto known =
      lookup_unchanged_asset(db, root, file.rel_path, size, mtime_epoch_of(file.status), file.status.identity);
  // An unchanged file without a thumbnail is queued as well, because thumbnail jobs come out of
  // the store step.
  if (!known || !known->thumb_ready) {
    triage.to_index.push_back(file.rel_path);
  } else if (known->is_missing) {
    clear_asset_missing(db, known->id);
    triage.any_returned = true;
  }
}

Triage triage_files(Catalog& catalog, const Root& root, std::span<const SettledFile> files) {
  Triage triage;
  for (const SettledFile& file : files) {
    // One that has changed or gone since it settled has been reported again.
    const auto now = try_file_status(root.abs_path / file.rel_path, Links::keep);
    if (!now || !is_unmodified(file.status, *now)) continue;
    // A lookup that fails leaves the file in the queue, so it is read in full instead of being
    // dropped.
    if (!ignoring_failure([&] { triage_file(*catalog.lock(), root.id, file, triage); }))
      triage.to_index.push_back(file.rel_path);
  }
  return triage;
}

void make_thumbnails(Catalog& catalog, WorkerPool& workers, const std::vector<ThumbnailJob>& jobs,
                     const std::stop_token& stop) {
  const Path cache_folder = catalog.lock()->cache_folder();
  Guarded<std::vector<FinishedThumbnail>> finished;
  workers.parallel_for(jobs.size(), [&](std::size_t at) {
    if (stop.stop_requested()) return;
    if (const auto thumbnail = make_thumbnail(cache_folder, jobs[at])) finished.lock()->push_back(*thumbnail);
  });
  // After a stop this still records the thumbnails already made.
  ignoring_failure([&] { mark_thumbs_ready_tx(*catalog.lock(), finished.copy()); });
}

}  // namespace

bool index_settled_files(const WatchContext& context, const Root& root, std::span<const SettledFile> files,
                         const std::stop_token& stop) {
  const Triage triage = triage_files(context.catalog, root, files);
  if (triage.to_index.empty()) return triage.any_returned;

  const AppSettings settings = context.settings.get();
  WorkerPool workers(indexing_worker_count(settings));
  // One slot per queued file lets the workers write without a lock and keeps the order of
  // `to_index`. A slot whose read failed stays empty and is later counted as an error.
  std::vector<PreparedFile> prepared(triage.to_index.size());
  workers.parallel_for(prepared.size(), [&](std::size_t at) {
    if (stop.stop_requested()) return;
    prepared[at] = ignoring_failure([&] {
      return prepare_scanned_file(root.id, root.abs_path, triage.to_index[at], settings.filename_date_heuristic);
    });
  });
  // A probe that was killed, or whose drive was pulled, found nothing, and no later scan would ask again.
  if (stop.stop_requested() || !is_root_mounted(context.mounts, root)) return triage.any_returned;

  const StoredBatch stored = store_indexed_batch(context.catalog, prepared);
  make_thumbnails(context.catalog, workers, stored.thumbnail_jobs, stop);
  return triage.any_returned || stored.processed > 0;
}

}  // namespace grove
