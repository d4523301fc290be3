#pragma once

#include "db/connection.h"

namespace grove {

/// Earlier versions gave named persons faces that were not theirs. This confirms each named person's cover, and takes
/// away the unconfirmed faces that are unlike it or share a photo with a better one. It runs once for each catalog.
void repair_face_assignments_once(CatalogConnection& db);

}  // namespace grove
