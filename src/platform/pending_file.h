#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/descriptor.h"
#include "platform/files.h"
#include "platform/open_folder.h"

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
  /// Answers a temporary name beside the target, and in time another one when that is taken.
  using Naming = Path (*)(const Path& target);
  /// Moves the finished file over the target, and fails with whatever suits its caller.
  using Replacing = std::function<void(const Path& finished, const Path& target)>;

  /// Creates "<target>.tmp.<process>.<counter>", empty. The target's folder must exist. A file for the owner alone
  /// stays so when it replaces another.
  explicit PendingFile(Path target, Durability durability = Durability::synced, Readers readers = Readers::usual);
  PendingFile(Path target, Durability durability, Naming naming, Readers readers = Readers::usual);
  /// The same beside `name` in a folder held open, which every step goes through: the names given to `commit_as_new`
  /// are then names in that folder too.
  PendingFile(const OpenFolder& folder, const Path& name, Durability durability = Durability::synced,
              Readers readers = Readers::usual);
  PendingFile(const OpenFolder& folder, const Path& name, Durability durability, Naming naming,
              Readers readers = Readers::usual);
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile();

  /// The temporary name, for a library or a tool that writes into the file by its name. In a folder held open, a name
  /// that reaches it through the folder's descriptor.
  const Path& path() const { return path_; }
  const Descriptor& descriptor() const { return file_; }

  void write(std::string_view bytes) { file_.write_all(bytes); }

  /// Takes the target's name, in place of any file that has it, and with that file's permissions unless it is for the
  /// owner alone.
  void commit_replacing();
  void commit_replacing(const Replacing& replace);

  /// Takes `name`, on the same file system, if it is free. Otherwise answers false and can be tried with another.
  [[nodiscard]] bool commit_as_new(const Path& name);

 private:
  Path target_;
  Durability durability_;
  Readers readers_;
  Path path_;
  Descriptor file_;
  bool committed_ = false;
  /// Where the file is made through a folder held open: the folder, and the file's and the target's names in it.
  std::optional<OpenFolder> folder_;
  Path temporary_name_;
  Path target_name_;
};

/// `name` and `suffix` in the folder of `target`. The name is shortened where the two would be too long.
Path name_beside(const Path& target, std::string_view name, std::string_view suffix);

/// Whether a file's name is one of our temporary or parked names.
bool is_unfinished_output(std::string_view file_name);

/// Whether the name is one that we give our own unfinished files, of whichever process: a temporary, parked or hidden
/// part name.
bool is_own_output_name(std::string_view file_name);

/// ".<target>.<process>.<counter>.part": a hidden temporary name, for files that the user should not take for finished
/// even by their extension.
Path hidden_part_name(const Path& target);

/// Whether the file's name is a temporary or hidden part name of a process that has ended. A parked file is none: it
/// may be the only copy of what it replaced.
bool is_abandoned_output(std::string_view file_name);

/// Removes the file if it is abandoned output and a regular file, and tells whether it did. Never fails.
bool remove_if_abandoned(const Path& file);

/// The same for `name` in a folder held open, which the check and the removal both go through.
bool remove_if_abandoned(const OpenFolder& folder, const Path& name);

/// `remove_if_abandoned` on each file in the folder, but not below it. Never fails.
void remove_abandoned_files(const Path& folder);

/// The same in a folder held open, sparing each file for which `spare` answers true or fails.
void remove_abandoned_files(const OpenFolder& folder, const std::function<bool(const FileStatus&)>& spare = {});

/// Moves a finished file over `target`. Some network shares refuse that: the old file is then parked under
/// "<target>.bak.<process>.<counter>", and put back if the new one still cannot take its place.
void replace_file_atomically(const Path& finished, const Path& target);

/// The file that was `target` lies at `parked` while `fill` makes the new one. It is removed after that, or put back if
/// `fill` fails.
void replace_parked_file(const Path& target, const Path& parked, const std::function<void()>& fill);

/// `replace_file_atomically` for two names in a folder held open.
void replace_file_atomically(const OpenFolder& folder, const Path& finished, const Path& target);

/// Gives `target` this content: all of it or, on failure, none.
void write_file_atomically(const Path& target, std::string_view bytes, Durability durability = Durability::synced,
                           Readers readers = Readers::usual);

}  // namespace grove
