#pragma once

#include "export/file_rules.h"
#include "export/zip_writer.h"
#include "platform/pending_file.h"
#include "platform/temporary_folder.h"

namespace grove {

/// Writes exported files into one archive. Unless it is completed, nothing remains and the target is not touched.
class ZipExport {
 public:
  /// The archive is to be `name` in `folder`, which must outlive this.
  ZipExport(const OpenFolder& folder, const Path& name, const ExportRequest& request,
            const std::atomic<bool>& cancelled);

  /// Adds the file's entry. One that fails leaves no trace in the archive.
  void export_file_to_zip(const ExportItem& item);

  /// A write to the archive has failed: no further entry can succeed, and neither can `complete`.
  bool is_doomed() const { return writer_.has_failed_to_write(); }

  /// Finishes the archive and puts it in the target's place.
  void complete();

 private:
  void add_file_to_zip(const Descriptor& file, const ExportName& name, Epoch taken_at);
  void add_bytes(std::string_view bytes, const ExportName& name, Epoch taken_at);
  void add_converted_video(const ExportItem& item, const ExportName& name);

  const ExportRequest& request_;
  const std::atomic<bool>& cancelled_;
  TemporaryFolder working_folder_;
  PendingFile part_file_;
  ZipWriter writer_{part_file_.descriptor()};
  EntryNames names_;
  std::vector<char> buffer_;
};

}  // namespace grove
