#pragma once

#include "ai/ai_state.h"
#include "db/persons.h"

namespace grove {

/// Analyses one photo, unless it is analysed already and `force_rescan` is not set, and answers its faces. When the
/// photo cannot be read or a model fails, so does this, and nothing changes. Any thread, also beside the face pass.
AssetFacesState scan_asset_faces(AiState& ai, EventSink& events, Catalog& catalog, AssetId id, bool force_rescan);

}  // namespace grove
