#include "export/folder_export.h"

#include "platform/file_transfer.h"

namespace grove {
namespace {

/// Each holds a descriptor.
constexpr std::size_t kMaxBatchFiles = 64;
/// How long the progress may stand still for the sake of a batch.
constexpr std::chrono::milliseconds kMaxBatchAge{250};
constexpr std::uint64_t kMaxBatchedFileSize = 64 << 20;

}  // namespace

bool FolderExport::has_room_for(const ExportItem& item) const {
  return batch_.size() < kMaxBatchFiles && std::chrono::steady_clock::now() - batch_start_ < kMaxBatchAge &&
         plan_export(item, request_).treatment == Treatment::copy &&
         try_file_status(item.path).value_or(FileStatus()).size <= kMaxBatchedFileSize;
}

void FolderExport::add(const ExportItem& item) {
  if (batch_.empty()) batch_start_ = std::chrono::steady_clock::now();
  const ExportPlan plan = plan_export(item, request_);
  auto file = ignoring_failure([&] { return write(item.path, plan); }).value_or(nullptr);
  if (file || !cancelled_) batch_.push_back({plan.name, std::move(file)});
}

std::vector<std::optional<Path>> FolderExport::commit() {
  std::vector<Written> batch = std::exchange(batch_, {});
  // All of them before the first rename, which would give the next sync something new to wait for.
  for (Written& written : batch) {
    if (written.file && !ignoring_failure([&] { written.file->descriptor().sync(); })) written.file.reset();
  }

  std::vector<std::optional<Path>> paths;
  paths.reserve(batch.size());
  for (const Written& written : batch)
    paths.push_back(written.file ? ignoring_failure([&] { return give_free_name(written); }) : std::nullopt);
  if (!batch.empty()) sync_folder(folder_);
  return paths;
}

std::unique_ptr<PendingFile> FolderExport::write(const Path& source, const ExportPlan& plan) const {
  // `commit` does the syncing.
  auto file = std::make_unique<PendingFile>(folder_ / plan.name.numbered(), Durability::unsynced);
  switch (plan.treatment) {
    case Treatment::copy:
      copy_file_into(source, *file);
      break;
    case Treatment::encode_photo:
      file->write(encode_photo(source, request_));
      break;
    case Treatment::convert_video:
      convert_video(source, file->path(), plan.name, request_, cancelled_);
      break;
  }
  file->descriptor().start_sync();
  return file;
}

Path FolderExport::give_free_name(const Written& written) {
  const auto take = [&](const std::string& name) { return written.file->commit_as_new(folder_ / name); };
  return folder_ / names_.first_taken(written.name.numbered(), written.name, take);
}

}  // namespace grove
