#pragma once

#include <vector>

#include "platform/files.h"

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

/// The names in one folder, in no order. Fails with a `SystemFailure` unless it has read them all.
std::vector<std::string> list_folder(const Path& folder);

}  // namespace grove
