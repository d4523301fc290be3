#include "indexing/settling.h"

#include <array>
#include <numeric>

#include "base/jobs.h"
#include "media/classification.h"
#include "volumes/root_guard.h"

namespace grove {
namespace {

constexpr int kSamples = 8;
constexpr std::chrono::milliseconds kSampleInterval{250};

constexpr std::size_t kJpegTailBytes = 64;
constexpr std::string_view kJpegEndMarker = "\xFF\xD9";

bool is_unfinished_jpeg(const CheckedFile& file, std::uint64_t size) {
  const auto media_class = classify_media_file(file.name);
  if (!media_class || media_class->format_tag != "JPG") return false;
  const auto has_end_marker = [&] {
    std::array<char, kJpegTailBytes> tail{};
    const std::size_t count =
        file.folder.open_regular_file(file.name).read_at(size - std::min(size, tail.size()), tail);
    return std::string_view(tail.data(), count).find(kJpegEndMarker) != std::string_view::npos;
  };
  return !ignoring_failure(has_end_marker).value_or(false);
}

/// Looks at the file again, as it is reached beneath `folder` through no link, and keeps what it sees in `latest`. True
/// when the wait for this file is over.
bool take_sample(const Path& folder, const std::string& rel_path, std::optional<FileStatus>& latest, bool is_last) {
  const auto file = ignoring_failure([&] { return reach_root_file(folder, rel_path); }).value_or(std::nullopt);
  const auto previous = std::exchange(latest, file ? std::optional(file->status) : std::nullopt);
  if (latest && latest->kind != FileKind::regular) latest.reset();
  if (!latest) return true;

  const bool is_stable = previous && latest->size > 0 && is_unmodified(*previous, *latest);
  // Many phones put data of their own behind the marker, so in the end a JPEG counts without it.
  return is_stable && (is_last || !is_unfinished_jpeg(*file, latest->size));
}

}  // namespace

bool is_unmodified(const FileStatus& before, const FileStatus& now) {
  return before.size == now.size && before.modified == now.modified;
}

std::vector<SettledFile> wait_until_settled(const Path& folder, std::span<const std::string> rel_paths,
                                            const std::stop_token& stop) {
  std::vector<std::optional<FileStatus>> latest(rel_paths.size());
  std::vector<std::size_t> unsettled(rel_paths.size());
  std::iota(unsettled.begin(), unsettled.end(), 0);

  for (int sample = 1; sample <= kSamples && !unsettled.empty(); ++sample) {
    if (sample > 1 && !sleep_unless_stopped(stop, kSampleInterval)) break;
    std::erase_if(unsettled,
                  [&](std::size_t at) { return take_sample(folder, rel_paths[at], latest[at], sample == kSamples); });
  }
  for (const std::size_t at : unsettled) latest[at].reset();

  std::vector<SettledFile> settled;
  for (std::size_t at = 0; at < latest.size(); ++at) {
    if (latest[at]) settled.push_back({rel_paths[at], *latest[at]});
  }
  return settled;
}

}  // namespace grove
