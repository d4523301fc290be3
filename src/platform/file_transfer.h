#pragma once

#include "platform/open_folder.h"
#include "platform/pending_file.h"

// Ways to put a file in another place without ever replacing one. Any thread; they fail with a `SystemFailure`.

namespace grove {

/// Fills `copy` with the bytes of a regular file, and gives it that file's modification time and, where the file system
/// has them, its permissions. Fails if the file changes meanwhile.
void copy_file_into(const Path& source, PendingFile& copy);

/// The same from an open regular file, which is what it answers: its identity is that of the file copied.
FileStatus copy_file_into(const Descriptor& source, PendingFile& copy);

/// A file as it was when its copy began.
struct CopySource {
  Path path;
  FileStatus status;
  /// Open where the copy read a file that was open already: then that file is asked again, never a path.
  Descriptor file;
};

/// The halves of `copy_file_into`, for copies that are to wait for the disk together, so neither syncs. The first
/// writes the bytes. The second checks that the source is unchanged, and gives the copy its attributes. Sync it in
/// between, or a share may stamp it again when it writes out what it has buffered.
CopySource begin_copy(const Path& source, PendingFile& copy);
CopySource begin_copy(Descriptor source, PendingFile& copy);
void finish_copy(const CopySource& source, PendingFile& copy);

/// Copies a file to a new name, which appears only once the copy is whole and on the disk. False, with nothing changed,
/// when `to` is taken.
[[nodiscard]] bool copy_unless_taken(const Path& from, const Path& to);

/// The last resort where nothing can be renamed: copies a whole file straight to a free name, and waits for the disk. A
/// failure leaves the name as it was.
void copy_without_renaming(const Descriptor& source, const Path& target);

/// `OpenFolder::rename_no_replace` of one name in `folder` to another. It also changes the case of a name where the
/// file system ignores case, and so takes the new name for taken.
[[nodiscard]] bool respell_unless_taken(const OpenFolder& folder, const Path& from, const Path& to);

/// The third name over which `respell_unless_taken` changes the case of `from`: "photo.~.jpg" for "photo.jpg".
Path respelling_detour(const Path& from);

}  // namespace grove
