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

namespace {

ScannedFile read_scanned_file(RootId root, const OpenFolder& folder, const Path& name, const Path& path,
                              const std::string& rel_path, MediaClass media_class, bool filename_date_heuristic) {
  const Descriptor file = folder.open_regular_file(name);
  // Size and time come first: a file that is written while we read it then looks changed to the next scan.
  const FileStatus status = file_status(file);
  return {.root_id = root,
          .abs_path = path,
          .rel_path = rel_path,
          .rel_dir = Path(rel_path).parent_path(),
          .file_name = path.filename(),
          .file_hash_partial = compute_partial_hash(file).hash,
          .file_size = static_cast<std::int64_t>(status.size),
          .mtime_epoch = mtime_epoch_of(status),
          .identity = status.identity,
          .media_class = media_class,
          .metadata = extract_media_metadata(file, path, media_class, filename_date_heuristic)};
}

}  // namespace

ScannedFile prepare_scanned_file(RootId root, const Path& root_folder, const std::string& rel_path,
                                 bool filename_date_heuristic) {
  if (!is_valid_utf8(rel_path)) throw SystemFailure(EILSEQ);
  const Path path = join_rel_path(root_folder, rel_path);
  const std::optional<MediaClass> media_class = classify_media_file(path);
  if (!media_class) throw SystemFailure(EMEDIUMTYPE);

  // Reached beneath the root's folder through no link, and read only through what was opened: a folder that another
  // program has swapped for a link since the walk leads nowhere.
  const auto reached = reach_root_file(root_folder, rel_path);
  if (!reached) throw SystemFailure(ENOENT);
  return read_scanned_file(root, reached->folder, reached->name, path, rel_path, *media_class, filename_date_heuristic);
}

ScannedFile prepare_scanned_file(RootId root, const OpenFolder& folder, const Path& name,
                                 bool filename_date_heuristic) {
  const std::optional<MediaClass> media_class = classify_media_file(name);
  if (!media_class) throw SystemFailure(EMEDIUMTYPE);
  return read_scanned_file(root, folder, name, folder.reaching_name(name), name.native(), *media_class,
                           filename_date_heuristic);
}

}  // namespace grove
