#pragma once

#include <string_view>

#include "platform/descriptor.h"
#include "platform/files.h"

namespace grove {

enum class Durability {
  /// On the disk before it takes its name. For everything that belongs to the user.
  synced,
  /// For cache files, which can be made again.
  unsynced,
};

/// A file that is written under a temporary name beside its target, and takes the target's name only when it is
/// whole. Unless it is committed, it leaves nothing behind. Every operation fails with a `SystemFailure`.
class PendingFile {
 public:
  /// Creates "<target>.tmp.<process>.<counter>", empty. The target's folder must exist.
  explicit PendingFile(Path target, Durability durability = Durability::synced);
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile();

  /// The temporary name, for a library or a tool that writes into the file by its name.
  const Path& path() const { return path_; }
  const Descriptor& descriptor() const { return file_; }

  void write(std::string_view bytes) { file_.write_all(bytes); }

  /// Takes the target's name, in place of any file that has it, and with that file's permissions.
  void commit_replacing();

  /// Takes `name`, on the same file system, if it is free. Otherwise answers false and can be tried with another.
  [[nodiscard]] bool commit_as_new(const Path& name);

 private:
  Path target_;
  Durability durability_;
  Path path_;
  Descriptor file_;
  bool committed_ = false;
};

/// Whether a file's name is one of our temporary or parked names.
bool is_unfinished_output(std::string_view file_name);

/// Moves a finished file over `target`. Some network shares refuse that: the old file is then parked under
/// "<target>.bak.<process>.<counter>", and put back if the new one still cannot take its place.
void replace_file_atomically(const Path& finished, const Path& target);

/// Gives `target` this content: all of it or, on failure, none.
void write_file_atomically(const Path& target, std::string_view bytes, Durability durability = Durability::synced);

}  // namespace grove
