#pragma once

#include <vector>

#include "platform/files.h"
#include "platform/open_folder.h"

namespace grove {

enum class WalkStep {
  go_on,
  /// Do not enter this folder.
  skip,
  stop,
};

/// Visits every entry below `folder`, a folder before what it holds. It follows no links, and passes over what it
/// cannot read. False when `visit` stopped it. Any thread.
bool walk_folder(const Path& folder, const std::function<WalkStep(const Path&, FileKind)>& visit);

/// An entry that the walk of a folder held open has met.
struct WalkEntry {
  /// The folder that holds it, held open while its entries are visited: act on the entry through it, by `name`.
  const OpenFolder& folder;
  std::string_view name;
  /// Below the folder where the walk began, with "/" between names.
  std::string_view rel_path;
  FileKind kind;
};

/// Visits every entry below `top` as the walk by path does, but each folder is reached beneath `top` through no link
/// and listed through the descriptor that was reached: a folder that another program swaps for a link meanwhile is
/// passed over. A file system mounted on the way is entered. It holds one folder open at a time. False when `visit`
/// stopped it. Any thread.
bool walk_folder(const OpenFolder& top, const std::function<WalkStep(const WalkEntry&)>& visit);

/// The names in one folder, in no order. Fails with a `SystemFailure` unless it has read them all.
std::vector<std::string> list_folder(const Path& folder);

}  // namespace grove
