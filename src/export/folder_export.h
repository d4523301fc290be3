#pragma once

#include <chrono>
#include <memory>

#include "base/worker_pool.h"
#include "export/file_rules.h"
#include "platform/file_transfer.h"

namespace grove {

/// Writes exported files into a folder, where each takes a free name once it is whole and on the disk. Waiting for the
/// disk takes far longer than copying a photo, so copies that follow one another wait for it together, as a batch.
class FolderExport {
 public:
  /// Everything is written, named and synced through `folder`, which must outlive this.
  FolderExport(const OpenFolder& folder, const ExportRequest& request, const std::atomic<bool>& cancelled)
      : folder_(folder), request_(request), cancelled_(cancelled) {}

  /// Whether `item` can join the batch without holding up the files that are in it.
  bool has_room_for(const ExportItem& item) const;

  /// Writes the file under a temporary name. One that fails through a cancel does not enter the batch.
  void add(const ExportItem& item);

  /// Gives the batch's files their names, and answers them in order: none for a file that has failed.
  std::vector<std::optional<Path>> commit();

 private:
  /// Each sync has the disk empty its cache, but those that wait at the same time share that.
  static constexpr std::size_t kSyncThreads = 16;

  struct Written {
    ExportName name;
    /// Null once it has failed.
    std::unique_ptr<PendingFile> file;
    /// For an unchanged copy.
    std::optional<CopySource> source;
  };

  Written write(const ExportItem& item) const;
  Path give_free_name(const Written& written);

  const OpenFolder& folder_;
  const ExportRequest& request_;
  const std::atomic<bool>& cancelled_;
  NameCounter names_;
  std::vector<Written> batch_;
  std::chrono::steady_clock::time_point batch_start_;
  WorkerPool syncers_{kSyncThreads};
};

}  // namespace grove
