#pragma once

#include <functional>
#include <optional>
#include <string>

#include "export/zip_format.h"
#include "platform/descriptor.h"

namespace grove {

/// Streams a ZIP archive into an empty file. Only its central directory is kept in memory.
class ZipWriter {
 public:
  /// Answers the next piece of an entry's content, and an empty one at its end.
  using Content = std::function<std::string_view()>;

  explicit ZipWriter(const Descriptor& file) : file_(file) {}

  /// Adds an entry whole or not at all. A failure of `content` leaves the archive as it was. A failure to write it
  /// fails every later call too: what a full disk has let through must not pass for the archive.
  void add(std::string name, const ZipEntryOptions& options, const Content& content);

  bool has_failed_to_write() const { return write_error_.has_value(); }

  /// Writes the central directory, after which the file is an archive. Fails with the system's text alone.
  void finish();

 private:
  void append_content(ZipEntry& entry, const Content& content);
  void append(std::string_view bytes);
  void write_at(std::uint64_t offset, std::string_view bytes);

  const Descriptor& file_;
  std::uint64_t end_ = 0;
  std::uint64_t unsynced_bytes_ = 0;
  std::uint64_t entries_ = 0;
  std::string directory_;
  std::optional<int> write_error_;
};

}  // namespace grove
