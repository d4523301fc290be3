#pragma once

#include <stop_token>

#include "db/connection.h"

// Re-clustering moves the automatic faces that are not with a named person to the named person whom they match.

namespace grove {

struct ReclusterAssignment {
  std::optional<PersonId> previous_person_id;
  FaceId face_id;
  PersonId person_id;
};

/// Works the moves out from one snapshot of the catalog. That takes seconds in a large one, so give it a connection of
/// its own. A stop makes it answer no moves.
std::vector<ReclusterAssignment> plan_recluster(CatalogConnection& db, const std::stop_token& stop = {});

/// Makes those moves that are still allowed, in one transaction, and answers their number. A face stays where it is if
/// the user has placed it or named its group meanwhile, or if its new person is no longer named or is in that photo.
std::size_t apply_recluster_assignments(CatalogConnection& db, std::span<const ReclusterAssignment> assignments);

}  // namespace grove
