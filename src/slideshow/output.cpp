#include "slideshow/output.h"

#include <fcntl.h>

#include <vector>

namespace grove {
namespace {

constexpr std::string_view kSaveFailed = "Diashow-Datei speichern fehlgeschlagen: ";
constexpr std::size_t kCopyBlockBytes = 1 << 20;

void copy_to_free_name(const Descriptor& source, const Path& target) {
  const Descriptor copy = Descriptor::open(target, O_WRONLY | O_CREAT | O_EXCL);
  try {
    std::vector<char> block(kCopyBlockBytes);
    for (std::uint64_t offset = 0; const std::size_t count = source.read_at(offset, block); offset += count)
      copy.write_all({block.data(), count});
    copy.sync();
  } catch (const Failure&) {
    ignoring_failure([&] { remove_file(target); });
    throw;
  }
}

}  // namespace

PendingFile begin_slideshow_output(const Path& target) {
  return with_prefix(kSaveFailed, [&] {
    // Better said now than after minutes of rendering.
    if (is_folder(target)) throw SystemFailure(EISDIR);
    create_folders(target.parent_path());
    return PendingFile(target);
  });
}

void save_slideshow_output(PendingFile& finished, const Path& target) {
  with_prefix(kSaveFailed, [&] {
    // Apart from the commit, so that a file that did not reach the disk is never copied.
    finished.descriptor().sync();
    try {
      finished.commit_replacing();
    } catch (const SystemFailure&) {
      if (try_file_status(target, Links::keep)) throw;
      copy_to_free_name(finished.descriptor(), target);
    }
  });
}

}  // namespace grove
