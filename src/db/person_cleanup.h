#pragma once

#include "db/connection.h"

namespace grove {

/// Call after `face` has left `person`, in the same transaction. A person without faces does not exist, and a person's
/// cover is one of its own faces.
void cleanup_persons(CatalogConnection& db, PersonId person, FaceId face);

/// Call after `face` has joined `person`. It becomes the cover of a person who has none.
void offer_as_cover(CatalogConnection& db, PersonId person, FaceId face);

}  // namespace grove
