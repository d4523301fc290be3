#include "slideshow/output.h"

#include "platform/file_transfer.h"

namespace grove {
namespace {

constexpr std::string_view kSaveFailed = "Diashow-Datei speichern fehlgeschlagen: ";

}  // namespace

PendingFile begin_slideshow_output(const OpenFolder& folder, const Path& name) {
  return with_prefix(kSaveFailed, [&] {
    // Better said now than after minutes of rendering.
    const auto there = folder.status(name);
    if (there && there->kind == FileKind::folder) throw SystemFailure(EISDIR);
    return PendingFile(folder, name);
  });
}

void save_slideshow_output(PendingFile& finished, const OpenFolder& folder, const Path& name) {
  with_prefix(kSaveFailed, [&] {
    // Apart from the commit, so that a file that did not reach the disk is never copied.
    finished.descriptor().sync();
    try {
      finished.commit_replacing();
    } catch (const SystemFailure&) {
      if (folder.status(name)) throw;
      copy_without_renaming(finished.descriptor(), folder.reaching_name(name));
    }
  });
}

}  // namespace grove
