#pragma once

#include "ai/ai_state.h"

// `catalog` is the write connection, which is locked only to make the moves. Any thread.

namespace grove {

/// Re-clusters now, and answers how many faces moved. If any did, it raises the persons' generation.
std::size_t recluster_unnamed_faces(AiState& ai, Catalog& catalog, const std::stop_token& stop);

/// Has a background thread re-cluster in a moment. Requests that come close together share one run, and one that comes
/// during a run leads to one more.
void request_person_recluster(AiState& ai, Catalog& catalog, EventSink& events, JobThreads& threads);

}  // namespace grove
