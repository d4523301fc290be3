#pragma once

#include "platform/open_folder.h"

namespace grove {

/// Moves the file `name` in the open `folder` to the desktop's trash, from where the user can restore it: the trash of
/// the home folder for a file on the home's volume, else that of the file's own volume, as the desktop chooses it. The
/// file goes by a rename from that folder, and only once the trash has recorded where it came from. Where its volume
/// has no trash this fails, with the desktop's own text, and the file stays: it is never copied or deleted instead.
/// Any thread.
void move_to_trash(const OpenFolder& folder, const Path& name);

/// The same for a file at a path, none of whose parts is a link.
void move_to_trash(const Path& path);

}  // namespace grove
