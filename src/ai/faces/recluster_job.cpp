#include "ai/faces/recluster_job.h"

#include "ai/faces/recluster.h"
#include "db/own_connection.h"

namespace grove {
namespace {

constexpr std::chrono::milliseconds kDebounce{250};
/// Someone who edits without a pause must not keep the run from ending. Each move is checked by itself anyway.
constexpr int kMostPlans = 3;

bool claim_thread(AiState& ai) {
  return !ai.recluster_running.exchange(true);
}

void person_clustering_thread(AiState& ai, Catalog& catalog, EventSink& events, const std::stop_token& stop) {
  do {
    if (!sleep_unless_stopped(stop, kDebounce)) return;
    ai.recluster_pending = false;
    try {
      if (recluster_unnamed_faces(ai, catalog, stop) > 0) events.ai_status_updated();
    } catch (const std::exception& cause) {
      log_warning(fmt::format("Re-clustering failed: {}", cause.what()));
    }
    // A request sets "pending" before it looks at "running", and this goes the other way round: none is lost.
    ai.recluster_running = false;
  } while (ai.recluster_pending && claim_thread(ai));
}

}  // namespace

std::size_t recluster_unnamed_faces(AiState& ai, Catalog& catalog, const std::stop_token& stop) {
  CatalogConnection reader = open_own_connection(catalog);
  for (int plans = 1;; ++plans) {
    const std::uint64_t generation = ai.persons_generation;
    const std::vector<ReclusterAssignment> assignments = plan_recluster(reader, stop);
    if (assignments.empty()) return 0;

    const auto db = catalog.lock();
    // An edit may have changed what a person looks like.
    if (ai.persons_generation != generation && plans < kMostPlans) continue;
    const std::size_t moved = apply_recluster_assignments(*db, assignments);
    if (moved > 0) ++ai.persons_generation;
    return moved;
  }
}

void request_person_recluster(AiState& ai, Catalog& catalog, EventSink& events, JobThreads& threads) {
  ai.recluster_pending = true;
  if (!claim_thread(ai)) return;
  threads.spawn("recluster", [&ai, &catalog, &events](const std::stop_token& stop) {
    person_clustering_thread(ai, catalog, events, stop);
  });
}

}  // namespace grove
