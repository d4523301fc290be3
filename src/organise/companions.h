#pragma once

#include <map>
#include <vector>

#include "platform/open_folder.h"

// Sidecars, camcorder notes and phone edits that lie beside a media file and belong to it. Nothing here fails.

namespace grove {

/// Whether `name` ends as a companion does, whichever media file it may belong to.
bool is_companion_name(const Path& name);

/// The names in `folder` of those of the media file `name` that exist and are no links: first the ones that extend the
/// file's whole name, then the ones that replace its extension. The media file itself need not exist.
std::vector<Path> find_companion_files(const OpenFolder& folder, const Path& name);

/// Where a companion belongs once its media file has moved `from` one name `to` another.
Path companion_after_move(const Path& companion, const Path& from, const Path& to);

/// Tells whether a companion still serves another file, as IMG_1.xmp serves IMG_1.HEIC when IMG_1.MOV is gone. It lists
/// each folder once, so keep it for one command only.
class CompanionOwners {
 public:
  /// Whether a file of the stem of the companion `name` in `folder` remains that is no companion itself. True, too,
  /// when the folder cannot be listed.
  bool has_owner(const OpenFolder& folder, const Path& name);

 private:
  /// A folder's names by their stems in lower case.
  using Stems = std::multimap<std::string, std::string>;

  std::map<FileIdentity, std::optional<Stems>> folders_;
};

}  // namespace grove
