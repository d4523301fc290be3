#pragma once

#include <sys/types.h>

namespace grove {

/// Starts a small process that outlives us only long enough to kill the process groups of our children that still
/// run. It learns of each child from `guard_child` and acts when the last of our descriptors to it is closed, which
/// the system does for us however we end, also by SIGKILL. Call it once, first in `main`, while there is one thread.
void start_child_guardian();

/// Hands a child that was just started, and is not yet reaped, to the guardian. Without a guardian it does nothing.
/// Any thread.
void guard_child(pid_t id);

}  // namespace grove
