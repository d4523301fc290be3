/*
 * Writes exported files under temporary names and publishes them in batches. `add` writes one file
 * and starts its sync, and `commit` waits for all the syncs, names the files one by one and syncs
 * the folder once. A failed file keeps an empty place in the batch, so that the answers of
 * `commit` stay in the order of the calls to `add`.
 */
#include "export/folder_export.h"

namespace grove {
namespace {

/// Each holds a descriptor.
constexpr std::size_t kMaxBatchFiles = 64;
/// How long the progress may stand still for the sake of a batch.
constexpr std::chrono::milliseconds kMaxBatchAge{250};
constexpr std::uint64_t kMaxBatchedFileSize = 64 << 20;

}  // namespace

// The checks that need no disk access come first. `add` does not repeat them, so a video or a
// large file can still be added, whatever the answer here.
bool FolderExport::has_room_for(const ExportItem& item) const {
  return batch_.size() < kMaxBatchFiles && std::chrono::steady_clock::now() - batch_start_ < kMaxBatchAge &&
         plan_export(item, request_).treatment == Treatment::copy &&
         try_file_status(item.path).value_or(FileStatus()).size <= kMaxBatchedFileSize;
}

void FolderExport::add(const ExportItem& item) {
  // The age counts from before the first file is written, so a slow write uses up the batch's time
  // too.
  if (batch_.empty()) batch_start_ = std::chrono::steady_clock::now();
  Written written = ignoring_failure([&] { return write(item); }).value_or(Written());
  // A failure without a cancel enters with a null file, for which `commit` answers none. A file
  // that was finished despite a cancel is kept.
  if (written.file || !cancelled_) batch_.push_back(std::move(written));
}

std::vector<std::optional<Path>> FolderExport::commit() {
  std::vector<Written> batch = std::exchange(batch_, {});
  // All of them before the first gets its name and attributes, which would give the next sync something new to wait
  // for.
  syncers_.parallel_for(batch.size(), [&](std::size_t index) {
    // Each task touches just its own element, so no lock is needed. Dropping the file here keeps
    // unsynced data from getting a final name.
    std::unique_ptr<PendingFile>& file = batch[index].file;
    if (file && !ignoring_failure([&] { file->descriptor().sync(); })) file.reset();
  });

  std::vector<std::optional<Path>> paths;
  paths.reserve(batch.size());
  // One after another, as `names_` is shared and the order decides which file gets which number.
  for (const Written& written : batch)
    paths.push_back(written.file ? ignoring_failure([&] { return give_free_name(written); }) : std::nullopt);
  // The new names are entries of the folder, so its sync has to follow them. One serves the whole
  // batch.
  if (!batch.empty()) folder_.sync();
  return paths;
}

FolderExport::Written FolderExport::write(const ExportItem& item) const {
  const ExportPlan plan = plan_export(item, request_);
  // `commit` does the syncing.
  Written written{plan.name, std::make_unique<PendingFile>(folder_, plan.name.numbered(), Durability::unsynced)};
  PendingFile& file = *written.file;
  switch (plan.treatment) {
    case Treatment::copy:
      written.source = begin_copy(open_export_source(item), file);
      break;
    case Treatment::encode_photo:
      file.write(encode_photo(item, request_));
      break;
    case Treatment::convert_video:
      convert_video(item, file.path(), plan.name, request_, cancelled_);
      break;
  }
  // Starts the writing early, which shortens the wait in `commit`.
  file.descriptor().start_sync();
  return written;
}

Path FolderExport::give_free_name(const Written& written) {
  // Comes before the naming, so that the file is complete when it appears under its final name.
  if (written.source) finish_copy(*written.source, *written.file);
  const auto take = [&](const std::string& name) { return written.file->commit_as_new(name); };
  return folder_.path() / names_.first_taken(written.name.numbered(), written.name, take);
}

}  // namespace grove
