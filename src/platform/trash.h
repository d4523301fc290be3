#pragma once

#include "platform/paths.h"

namespace grove {

/// Moves a file to the desktop's trash, from where the user can restore it. Where its volume has no trash this fails,
/// with the desktop's own text, and the file stays: it is never deleted instead. Any thread.
void move_to_trash(const Path& path);

}  // namespace grove
