/*
 * Stores scanned files as assets and sees to their thumbnails, one file at a time or a batch in
 * one transaction. Both ways go through `store_file`, which needs the catalog's lock and answers a
 * job if a thumbnail has yet to be made. The decoding takes only that job and the cache folder, so
 * it can run after the lock is released.
 */
#include "indexing/cataloguing.h"

#include "db/cache_paths.h"
#include "db/transaction.h"
#include "indexing/cache_cleanup.h"
#include "media/preview.h"
#include "platform/open_folder.h"

namespace grove {
namespace {

struct StoredAsset {
  UpsertOutcome outcome;
  std::optional<ThumbnailJob> thumbnail_job;
};

StoredAsset store_file(CatalogConnection& db, const ScannedFile& file) {
  const UpsertOutcome outcome = upsert_scanned_asset(db, file);
  // An updated asset keeps its id, so a thumbnail under that id may show the old content. It is
  // therefore not reused, and a new job follows. For the other outcomes a thumbnail already on
  // disk is good enough and only needs its flag.
  if (outcome.kind == UpsertOutcome::Updated) {
    remove_cached_preview(db.cache_folder(), kPreviewsFolder, outcome.id);
  } else if (path_exists(cache_file_path(db.cache_folder(), kThumbsFolder, outcome.id))) {
    ignoring_failure([&] { mark_thumb_ready(db, {outcome.id, file.metadata.width, file.metadata.height}); });
    return {outcome, std::nullopt};
  }
  return {outcome, ThumbnailJob{outcome.id, file.abs_path, file.metadata.orientation}};
}

StoredBatch store_files(CatalogConnection& db, std::span<const PreparedFile> batch) {
  StoredBatch result;
  for (const PreparedFile& file : batch) {
    // An unreadable file and one whose storing failed both become none here, and the loop goes on
    // with the next.
    auto stored = file ? ignoring_failure([&] { return store_file(db, *file); }) : std::nullopt;
    // After some failures, such as a full disk, the database has rolled everything back. The commit then fails.
    if (!db.in_transaction()) break;
    if (!stored) continue;
    ++result.processed;
    if (stored->outcome.kind == UpsertOutcome::New) ++result.indexed_new;
    if (stored->outcome.kind == UpsertOutcome::Relinked) ++result.relinked;
    if (stored->thumbnail_job) result.thumbnail_jobs.push_back(std::move(*stored->thumbnail_job));
  }
  return result;
}

}  // namespace

std::optional<FinishedThumbnail> make_thumbnail(const Path& cache_folder, const ThumbnailJob& job) {
  const std::optional<MediaClass> media_class = classify_media_file(job.source);
  if (!media_class) return std::nullopt;
  return ignoring_failure([&] {
    const Path target = cache_file_path(cache_folder, kThumbsFolder, job.asset);
    // A root's folders hold no link, nor does the path to it: one that does now leads elsewhere.
    const Path source(job.source);
    const auto open = [&] { return OpenFolder::open(source.parent_path()).open_regular_file(source.filename()); };
    const PixelSize size = generate_preview_image(open, source, target, *media_class, kThumbnailEdge, job.orientation);
    return FinishedThumbnail{job.asset, static_cast<int>(size.width), static_cast<int>(size.height)};
  });
}

UpsertOutcome catalog_file(Catalog& catalog, const ScannedFile& file) {
  const Path cache_folder = catalog.lock()->cache_folder();
  // The lock lasts for this statement only, so the thumbnail below is decoded without it.
  const StoredAsset stored = store_file(*catalog.lock(), file);
  if (const auto thumbnail = stored.thumbnail_job ? make_thumbnail(cache_folder, *stored.thumbnail_job) : std::nullopt)
    ignoring_failure([&] { mark_thumb_ready(*catalog.lock(), *thumbnail); });
  return stored.outcome;
}

StoredBatch store_indexed_batch(Catalog& catalog, std::span<const PreparedFile> batch) {
  const auto db = catalog.lock();
  const auto store = [&] { return with_immediate_transaction(*db, [&] { return store_files(*db, batch); }); };
  // The ids of a lost transaction will be given out again, so none of its thumbnail jobs may survive.
  StoredBatch result = ignoring_failure(store).value_or(StoredBatch());
  // Of 10 files with 7 processed, 3 are errors. A lost transaction leaves an empty result, so all
  // 10 count.
  result.errors = batch.size() - result.processed;
  return result;
}

}  // namespace grove
