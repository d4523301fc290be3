/*
 * Sends the same seven items through run_in_batches with two workers. The callbacks record what
 * was worked on and delivered, to show the order of batches and when the gate is asked.
 */
#include "indexing/batch_pipeline.h"

#include <atomic>

#include "support/testing.h"

namespace grove {
namespace {

constexpr int kItems[] = {1, 2, 3, 4, 5, 6, 7};

TEST(BatchPipeline, ASlowItemKeepsNeitherTheNextBatchWaitingNorItsOwnOutOfOrder) {
  std::atomic<bool> next_batch_is_done = false;
  const auto work = [&](int item) {
    // Item 1 ends only after item 6 of the second batch, so this would hang if batches ran
    // strictly one after another.
    if (item == 1) wait_until([&] { return next_batch_is_done.load(); });
    if (item == 6) next_batch_is_done = true;
    return item;
  };
  const auto always = [] { return true; };
  std::vector<std::vector<int>> batches;

  run_in_batches<int>(kItems, {.batch_size = 3, .workers = 2, .pass_gate = always, .may_run_ahead = always}, work,
                      [&](const std::vector<int>& batch) { batches.push_back(batch); });

  EXPECT_THAT(batches, ElementsAre(ElementsAre(1, 2, 3), ElementsAre(4, 5, 6), ElementsAre(7)));
}

TEST(BatchPipeline, NoResultIsHeldBackWhileTheGateMayWait) {
  std::atomic<std::size_t> worked = 0;
  std::size_t finished = 0;
  std::vector<std::size_t> finished_at_gate;
  const auto pass_gate = [&] {
    EXPECT_EQ(worked, finished);
    finished_at_gate.push_back(finished);
    return finished < 6;
  };
  const auto may_run_ahead = [&] { return finished == 0; };

  run_in_batches<int>(
      kItems, {.batch_size = 2, .workers = 2, .pass_gate = pass_gate, .may_run_ahead = may_run_ahead},
      [&](int) { return ++worked; }, [&](const auto& batch) { finished += batch.size(); });

  // The second batch runs ahead while nothing is finished, so no gate is seen at 2. At 6 the gate
  // refuses, and item 7 is never worked on.
  EXPECT_THAT(finished_at_gate, ElementsAre(0, 4, 6));
  EXPECT_EQ(worked, 6);
}

}  // namespace
}  // namespace grove
