#pragma once

#include "platform/pending_file.h"

// An archive grows in a hidden `PendingFile`. These fail with the export's own sentences.

namespace grove {

/// Creates `hidden_part_name` beside `name` in `folder`, through which the archive takes its name.
PendingFile begin_part_file(const OpenFolder& folder, const Path& name);

/// Puts the archive in its target's place, by a copy where it cannot be renamed. An archive that is there stays whole
/// if that fails.
void commit_part_file(PendingFile& part);

}  // namespace grove
