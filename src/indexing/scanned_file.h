#pragma once

#include "base/ids.h"
#include "media/metadata.h"
#include "platform/files.h"
#include "platform/open_folder.h"

namespace grove {

/// A file on disk, with all that the catalog keeps of it.
struct ScannedFile {
  RootId root_id;
  Path abs_path;
  std::string rel_path;
  /// Empty for a file directly in the root.
  std::string rel_dir;
  std::string file_name;
  std::string file_hash_partial;
  std::int64_t file_size = 0;
  Epoch mtime_epoch = 0;
  FileIdentity identity;
  MediaClass media_class;
  MediaMetadata metadata;
};

/// The modification time as the catalog keeps it: whole seconds, and 0 for a time before 1970.
Epoch mtime_epoch_of(const FileStatus& status);

/// Hashes and probes the file at `rel_path` below `root_folder`, reached beneath it through no link. Fails for a file
/// that is no medium or cannot be read, for a link in its place or on its way, and for a path that is not UTF-8. Slow:
/// call it outside the catalog's locks. Any thread.
ScannedFile prepare_scanned_file(RootId root, const Path& root_folder, const std::string& rel_path,
                                 bool filename_date_heuristic);

/// The same for the file `name` in a folder held open, which its path may no longer lead to. Its place below a root is
/// for the caller to give: here it is the name alone.
ScannedFile prepare_scanned_file(RootId root, const OpenFolder& folder, const Path& name, bool filename_date_heuristic);

}  // namespace grove
