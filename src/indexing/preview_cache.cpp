/*
 * Makes HD previews on demand and prunes their folder by size. Both prune functions end in
 * `remove_oldest` and differ in how far they go below the limit. Age is the modification time, and
 * handing out an existing preview does not renew it here.
 */
#include "indexing/preview_cache.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "db/cache_paths.h"
#include "media/preview.h"
#include "platform/files.h"

namespace grove {
namespace {

constexpr std::uint64_t kMegabyte = 1 << 20;
constexpr std::uint64_t kSmallestLimitMb = 128;
constexpr double kShareLeftByPruning = 0.85;
constexpr Epoch kSecondsBetweenPrunes = 60;

std::uint64_t to_bytes(std::uint64_t megabytes) {
  // Capped before the multiplication, so that a huge setting ends just below the largest 64-bit
  // number instead of wrapping round to a small limit.
  return std::min(megabytes, std::numeric_limits<std::uint64_t>::max() / kMegabyte) * kMegabyte;
}

double to_megabytes(std::uint64_t bytes) {
  return std::round(static_cast<double>(bytes) / kMegabyte * 10) / 10;
}

std::uint64_t folder_size(const Path& folder) {
  std::uint64_t total = 0;
  for_each_file(folder, [&](const Path& file) {
    if (const auto status = try_file_status(file)) total += status->size;
    return true;
  });
  return total;
}

struct CachedFile {
  std::string path;
  std::uint64_t size = 0;
  FileTime modified;
};

/// If the folder holds more than `limit` bytes, removes its oldest files down to `target`. Answers the bytes freed.
std::uint64_t remove_oldest(const Path& folder, std::uint64_t limit, std::uint64_t target,
                            const std::stop_token& stop) {
  std::vector<CachedFile> files;
  std::uint64_t total = 0;
  for_each_file(folder, [&](const Path& file) {
    if (const auto status = try_file_status(file)) {
      files.push_back({file, status->size, status->modified});
      total += status->size;
    }
    return !stop.stop_requested();
  });
  // A stop during the walk leaves `total` short, yet removes nothing: the loop below asks for it
  // before its first deletion.
  if (total <= limit) return 0;

  std::ranges::stable_sort(files, {}, &CachedFile::modified);
  std::uint64_t freed = 0;
  for (const CachedFile& file : files) {
    // With files of 50, 40 and 30 bytes, oldest first, a limit of 100 and a target of 85, the
    // first goes and 70 are left, so the loop ends. A file that cannot be removed adds nothing to
    // `freed`, and the next oldest goes in its place.
    if (total - freed <= target || stop.stop_requested()) break;
    if (ignoring_failure([&] { remove_file(file.path); })) freed += file.size;
  }
  return freed;
}

}  // namespace

Path ensure_hd_preview(Catalog& catalog, const Path& cache_folder, AssetId id) {
  const std::optional<AssetDetail> detail = fetch_asset_detail(catalog, id);
  if (!detail) fail("Datei nicht im Katalog gefunden");
  // Comes before the online check, so a preview made earlier is still served while the drive is
  // away.
  if (detail->preview_path) return *detail->preview_path;

  if (!detail->item.is_online) {
    if (const auto thumbnail = find_cached_preview(cache_folder, kThumbsFolder, id)) return *thumbnail;
    fail("Laufwerk ist offline und keine Vorschau im Cache.");
  }
  const std::optional<MediaClass> media_class = classify_media_file(detail->item.abs_path);
  if (!media_class) fail("Nicht unterstütztes Medienformat");
  Path target = cache_file_path(cache_folder, kPreviewsFolder, id);
  generate_preview_image(detail->item.abs_path, target, *media_class, kHdPreviewEdge);
  return target;
}

void prune_hd_previews(const Path& cache_folder, std::uint64_t limit_mb, const std::stop_token& stop) {
  const std::uint64_t limit = to_bytes(std::max(limit_mb, kSmallestLimitMb));
  // A limit of 100 counts as 128 MB, 134217728 bytes, and pruning then aims at 114085068.
  const auto target = static_cast<std::uint64_t>(static_cast<double>(limit) * kShareLeftByPruning);
  remove_oldest(cache_folder / kPreviewsFolder, limit, target, stop);
}

double prune_preview_cache(const Path& cache_folder, std::uint64_t max_mb) {
  // Limit and target are the same, so nothing is cleared beyond `max_mb`, and the lower bound of
  // 128 does not apply. The empty stop token never asks for a stop.
  return to_megabytes(remove_oldest(cache_folder / kPreviewsFolder, to_bytes(max_mb), to_bytes(max_mb), {}));
}

bool HdPreviewPruner::schedule(JobThreads& jobs, const Path& cache_folder, std::uint64_t limit_mb, Epoch now) {
  Epoch last = last_start_;
  // When two threads read the same `last`, the exchange lets only one of them through. After a
  // start at 1000, a call at 1059 is refused and one at 1060 may start.
  if (now - last < kSecondsBetweenPrunes || !last_start_.compare_exchange_strong(last, now)) return false;
  jobs.spawn("preview-prune", std::bind_front(prune_hd_previews, cache_folder, limit_mb));
  return true;
}

CacheStats get_cache_stats(const Path& data_folder, const Path& cache_folder, const Path& models_folder) {
  const std::uint64_t thumbs = folder_size(cache_folder / kThumbsFolder);
  const std::uint64_t previews = folder_size(cache_folder / kPreviewsFolder);
  const std::uint64_t faces = folder_size(cache_folder / kFacesFolder);
  const std::uint64_t models = folder_size(models_folder);
  // The total is rounded from the bytes, not from the rounded parts: four folders of 0.04 MB each
  // show 0, but 0.2 in total.
  return {.data_dir = data_folder,
          .thumbs_mb = to_megabytes(thumbs),
          .previews_mb = to_megabytes(previews),
          .faces_mb = to_megabytes(faces),
          .models_mb = to_megabytes(models),
          .total_mb = to_megabytes(thumbs + previews + faces + models)};
}

}  // namespace grove
