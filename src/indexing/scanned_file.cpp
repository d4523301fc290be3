#include "indexing/scanned_file.h"

#include <algorithm>
#include <cerrno>

#include "base/failure.h"
#include "base/text.h"
#include "media/partial_hash.h"
#include "volumes/root_guard.h"

namespace grove {

Epoch mtime_epoch_of(const FileStatus& status) {
  return std::max<Epoch>(status.modified.seconds, 0);
}

ScannedFile prepare_scanned_file(RootId root, const Path& root_folder, const std::string& rel_path,
                                 bool filename_date_heuristic) {
  if (!is_valid_utf8(rel_path)) throw SystemFailure(EILSEQ);
  if (!classify_media_file(Path(rel_path))) throw SystemFailure(EMEDIUMTYPE);

  // Reached beneath the root's folder through no link, and read only through what was opened: a folder that another
  // program has swapped for a link since the walk leads nowhere.
  const auto reached = reach_root_file(root_folder, rel_path);
  if (!reached) throw SystemFailure(ENOENT);
  ScannedFile file = prepare_scanned_file(root, reached->folder, reached->name, filename_date_heuristic);
  file.abs_path = join_rel_path(root_folder, rel_path);
  file.rel_path = rel_path;
  file.rel_dir = Path(rel_path).parent_path();
  return file;
}

ScannedFile prepare_scanned_file(RootId root, const OpenFolder& folder, const Path& name,
                                 bool filename_date_heuristic) {
  if (!is_valid_utf8(name.native())) throw SystemFailure(EILSEQ);
  const Path path = folder.path() / name;
  const std::optional<MediaClass> media_class = classify_media_file(name);
  if (!media_class) throw SystemFailure(EMEDIUMTYPE);
  const Descriptor file = folder.open_regular_file(name);
  // Size and time come first: a file that is written while we read it then looks changed to the next scan.
  const FileStatus status = file_status(file);
  return {.root_id = root,
          .abs_path = path,
          .rel_path = name,
          .file_name = name,
          .file_hash_partial = compute_partial_hash(file).hash,
          .file_size = static_cast<std::int64_t>(status.size),
          .mtime_epoch = mtime_epoch_of(status),
          .identity = status.identity,
          .media_class = *media_class,
          .metadata = extract_media_metadata(file, path, *media_class, filename_date_heuristic)};
}

}  // namespace grove
