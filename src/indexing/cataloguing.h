#pragma once

#include <span>

#include "db/thumb_flags.h"
#include "indexing/upsert.h"

// Brings files into the catalog together with their thumbnails. These functions do their own locking, and decode
// nothing under the lock. Any thread.

namespace grove {

struct ThumbnailJob {
  AssetId asset;
  /// Text, since a `Path` takes several times the room and a scan may hold a million jobs.
  std::string source;
  /// If the file's EXIF data has been read already.
  std::optional<std::uint32_t> orientation;
};

/// Writes the grid thumbnail. None when the file cannot be decoded.
std::optional<FinishedThumbnail> make_thumbnail(const Path& cache_folder, const ThumbnailJob& job);

/// Upserts one file and sees to its thumbnail; a changed file also loses its HD preview. Fails only when the upsert
/// does: a file without a thumbnail is catalogued all the same.
UpsertOutcome catalog_file(Catalog& catalog, const ScannedFile& file);

/// None stands for a file that could not be read.
using PreparedFile = std::optional<ScannedFile>;

struct StoredBatch {
  std::uint64_t processed = 0;
  std::uint64_t indexed_new = 0;
  std::uint64_t relinked = 0;
  std::uint64_t errors = 0;
  std::vector<ThumbnailJob> thumbnail_jobs;
};

/// Upserts the files in one transaction, and answers which thumbnails are to be made. Never fails: a file that cannot
/// be stored is counted in `errors`, and so is every file when the transaction is lost.
StoredBatch store_indexed_batch(Catalog& catalog, std::span<const PreparedFile> batch);

}  // namespace grove
