#include "slideshow/output.h"

#include "platform/file_transfer.h"

namespace grove {
namespace {

constexpr std::string_view kSaveFailed = "Diashow-Datei speichern fehlgeschlagen: ";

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
      copy_without_renaming(finished.descriptor(), target);
    }
  });
}

}  // namespace grove
