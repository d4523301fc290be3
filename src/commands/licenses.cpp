/*
 * Leads the user to the third-party licences. One function opens their folder in the desktop, the
 * other returns the notices as text. Both look beside the executable first, but only the text has
 * a built-in copy to fall back on; without a folder the first one fails with a message.
 */
#include "commands/licenses.h"

#include "base/failure.h"
#include "base/text.h"
#include "platform/desktop.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace grove {
namespace {

constexpr const char* kBuiltInNotices =
#include "third_party_licenses.inc"
    ;

}  // namespace

void open_licenses_folder() {
  if (const auto folder = executable_folder()) {
    for (const Path& candidate : {*folder / "resources" / "licenses", *folder / "licenses"}) {
      const auto status = try_file_status(candidate, Links::keep);
      if (status && status->kind == FileKind::folder) {
        return with_prefix("Lizenzordner konnte nicht geöffnet werden: ", [&] { open_path(candidate); });
      }
    }
  }
  fail("Lizenzordner nicht gefunden.");
}

std::string get_third_party_licenses() {
  if (const auto folder = executable_folder()) {
    const auto text =
        ignoring_failure([&] { return read_file(*folder / "resources/licenses/THIRD_PARTY_LICENSES.txt"); });
    // Text that is not valid UTF-8 is treated like a file that could not be read.
    if (text && is_valid_utf8(*text)) return *text;
  }
  return kBuiltInNotices;
}

}  // namespace grove
