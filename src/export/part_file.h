#pragma once

#include "platform/descriptor.h"

namespace grove {

/// ".<name>.<process>.<milliseconds>.part" beside `target`, whose name is shortened where that would be too long.
Path temp_part_path(const Path& target);

/// The hidden file in which an archive grows. It is gone when this object is. Unlike a `PendingFile` it also reaches a
/// target to which nothing can be renamed, and it fails with the export's own sentences.
class PartFile {
 public:
  explicit PartFile(Path target);
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;
  ~PartFile();

  const Descriptor& descriptor() const { return file_; }

  /// Takes the target's place. An archive that is there stays whole if that fails.
  void put_in_place();

 private:
  void put_in_place_with_backup() const;
  void rename_or_copy() const;

  Path target_;
  Path path_;
  Descriptor file_;
};

}  // namespace grove
