#pragma once

#include "db/connection.h"

namespace grove {

/// Earlier versions filed the capture times that they took from an instant (a container's time in UTC, a file time) by
/// UTC. This makes them the wall clock of this machine at that instant, as a scan now files them, and leaves the times
/// of EXIF, of names and of the user alone. It runs once for each catalog.
void file_instants_by_wall_clock_once(CatalogConnection& db);

}  // namespace grove
