#pragma once

#include <memory>
#include <optional>

#include "platform/open_folder.h"

// Where an export goes. Each of these creates the folder and holds it open, or fails with the user's sentence.

namespace grove {

struct ExportTarget {
  Path folder;
  /// In that folder; none for loose files.
  std::optional<Path> archive;
  /// The folder, held open from its check to the export's last write and clean-up, which all go through it.
  std::shared_ptr<const OpenFolder> held;
};

/// `chosen` is the folder, unless it names an archive: then the folder is the one that would hold that.
ExportTarget resolve_folder_target(const Path& chosen);

/// `chosen` is the archive, which may exist, or else the folder for a new one that is named after today.
ExportTarget resolve_zip_target(const Path& chosen);

/// A new folder below the user's cache folder that nobody else can enter. It outlasts the export, since the mail
/// program reads the attachment later; a mail export more than a day later removes it.
ExportTarget prepare_mail_target(bool as_archive);

}  // namespace grove
