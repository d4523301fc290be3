#pragma once

#include "ai/ai_state.h"
#include "db/pending_ai_assets.h"

namespace grove {

/// What a pass of the analysis job works with. A pass writes its own counts and messages into the progress record,
/// returns when it is done or cancelled, and ends the whole job by failing.
struct AnalysisJob {
  AiState& ai;
  /// The write connection.
  Catalog& catalog;
  EventSink& events;

  /// Sleeps while the job is paused. False when it is to end.
  bool may_go_on() const;

  /// Reads a pass's list without the write lock: a million assets take seconds, and every rating would wait for them.
  std::vector<PendingAiAsset> read_pending(std::vector<PendingAiAsset> (&list)(CatalogConnection&)) const;
};

/// Starts the passes that `task` names ("faces", "semantic" or "all") and answers the new record. Fails when their
/// models are not installed or a job is running.
AiJobProgress start_ai_indexing(const AnalysisJob& job, JobThreads& threads, const std::string& task);

/// Pushes the changed record and answers it.
AiJobProgress set_ai_paused(AiState& ai, EventSink& events, bool paused);

}  // namespace grove
