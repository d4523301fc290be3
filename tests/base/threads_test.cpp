/*
 * Checks what callers of the worker pool, the channel and the job threads rely on when work
 * overlaps, fails or is stopped.
 */
#include <algorithm>
#include <latch>

#include "base/channel.h"
#include "base/jobs.h"
#include "base/worker_pool.h"
#include "support/testing.h"

namespace grove {
namespace {

TEST(WorkerPool, ParallelForVisitsEachIndexOnceAndPassesOnAFailure) {
  WorkerPool pool(4);
  std::vector<int> visits(1000);
  // Each index has its own element, so the increments need no lock; a skipped or repeated index
  // would leave a value other than 1.
  pool.parallel_for(visits.size(), [&](std::size_t index) { ++visits[index]; });
  EXPECT_EQ(std::ranges::count(visits, 1), 1000);

  const auto fail_at_seven = [](std::size_t index) {
    if (index == 7) fail("seven");
  };
  EXPECT_EQ(failure_of([&] { pool.parallel_for(100, fail_at_seven); }), "seven");
}

TEST(WorkerPool, UsesAllThreadsAtOnceAndFinishesWorkThatWorkPosts) {
  constexpr int kThreads = 3;
  std::atomic<int> finished = 0;
  {
    WorkerPool pool(kThreads);
    for (int round = 0; round < 200; ++round) {
      // The latch opens only when three calls wait in it at once, so a pool that used fewer
      // threads would hang here.
      std::latch all_running(kThreads);
      pool.parallel_for(kThreads, [&](std::size_t) { all_running.arrive_and_wait(); });
    }
    // The block's end destroys the pool, which must still run the inner tasks posted by the outer
    // ones.
    for (int i = 0; i < 100; ++i) pool.post([&] { pool.post([&] { ++finished; }); });
  }
  EXPECT_EQ(finished, 100);
}

TEST(Channel, ClosingReleasesASenderAndKeepsWhatWasSent) {
  Channel<int> channel(1);
  channel.send(1);
  // The first value fills the channel and nobody receives yet, so this send can end only through
  // the close, whether it comes before or after.
  std::jthread blocked([&] { EXPECT_FALSE(channel.send(2)); });
  channel.close();
  blocked.join();
  EXPECT_EQ(channel.receive(), 1);
  EXPECT_FALSE(channel.receive());
}

TEST(JobThreads, StoppingEndsAPausedJobAndTheJobThatItStarts) {
  JobControl control{.paused = true};
  std::atomic<bool> successor_ended = false;
  JobThreads jobs;
  jobs.spawn("paused", control, [&] {
    EXPECT_FALSE(control.wait_while_paused(std::chrono::milliseconds(1)));
    // This job starts while its threads are being stopped; if the stop missed it, the join would
    // last an hour.
    jobs.spawn("successor", [&](const std::stop_token& stop) {
      successor_ended = !sleep_unless_stopped(stop, std::chrono::hours(1));
    });
  });
  jobs.stop_and_join();
  EXPECT_TRUE(successor_ended);
}

}  // namespace
}  // namespace grove
