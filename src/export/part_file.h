#pragma once

#include "platform/pending_file.h"

// An archive grows in a hidden `PendingFile`. These fail with the export's own sentences.

namespace grove {

/// Creates `hidden_part_name` beside `target`.
PendingFile begin_part_file(const Path& target);

/// Puts the archive in its target's place, by a copy where it cannot be renamed. An archive that is there stays whole
/// if that fails.
void commit_part_file(PendingFile& part);

}  // namespace grove
