/*
 * Deletes cache files whose name is the id of an asset or face that no longer exists. The ids are
 * read on the caller's thread and moved into the job, which then works on the folders without the
 * database.
 */
#include "indexing/orphan_sweep.h"

#include <algorithm>

#include "base/text.h"
#include "db/cache_paths.h"
#include "platform/files.h"
#include "platform/pending_file.h"

namespace grove {
namespace {

// An asset stored after the ids were read is not in the list, so only the age of its file spares
// it. For a sweep that begins at 1000, files modified after 940 stay.
constexpr Epoch kGracePeriodSeconds = 60;

using Ids = std::vector<std::int64_t>;

struct KnownIds {
  Ids assets;
  Ids faces;
};

// Not `query_values`, which skips what it cannot read: an id that is left out loses its files.
Ids read_all_ids(CatalogConnection& db, std::string_view sql) {
  Ids ids;
  for (Statement rows = db.prepare(sql); rows.step();) ids.push_back(rows.get<std::int64_t>(0));
  return ids;
}

bool is_preview(const Path& file) {
  const std::string extension = to_ascii_lower(file_extension(file).value_or(""));
  return extension == "jpg" || extension == "webp";
}

// `sorted_ids` has to be ascending for the binary search. The id is the file name without its
// extension, 42 for `42.jpg`; a name that is no integer is left alone.
void remove_if_orphaned(const Path& file, const Ids& sorted_ids, Epoch spared_since) {
  const auto id = parse_integer(file.stem().native());
  if (!id || std::ranges::binary_search(sorted_ids, *id)) return;
  if (const auto status = try_file_status(file); status && status->modified.seconds > spared_since) return;
  ignoring_failure([&] { remove_file(file); });
}

void sweep_orphan_cache_thread(const Path& cache_folder, KnownIds& known, const std::stop_token& stop) {
  const Epoch spared_since = now_epoch() - kGracePeriodSeconds;
  std::ranges::sort(known.assets);
  std::ranges::sort(known.faces);

  for (const std::string_view folder : kAssetCacheFolders) {
    for_each_file(cache_folder / folder, [&](const Path& file) {
      // Unfinished files are dealt with first, whatever their extension. Of the rest, only
      // pictures are matched against the ids here.
      if (!remove_if_abandoned(file) && is_preview(file)) remove_if_orphaned(file, known.assets, spared_since);
      return !stop.stop_requested();
    });
  }
  for_each_file(cache_folder / kFacesFolder, [&](const Path& file) {
    if (!remove_if_abandoned(file)) remove_if_orphaned(file, known.faces, spared_since);
    return !stop.stop_requested();
  });
}

}  // namespace

void start_orphan_cache_sweep(CatalogConnection& db, JobThreads& jobs) {
  auto ids = ignoring_failure([&] {
    return KnownIds{read_all_ids(db, "SELECT id FROM assets"), read_all_ids(db, "SELECT id FROM face_detections")};
  });
  if (!ids) return;
  // The lambda is `mutable` because the sweep sorts the captured lists in place.
  jobs.spawn("orphan-sweep",
             [cache_folder = db.cache_folder(), known = std::move(*ids)](const std::stop_token& stop) mutable {
               sweep_orphan_cache_thread(cache_folder, known, stop);
             });
}

}  // namespace grove
