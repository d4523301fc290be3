#pragma once

#include <chrono>
#include <functional>
#include <string_view>

namespace grove {

using Milliseconds = std::chrono::duration<double, std::milli>;

Milliseconds wall_time(const std::function<void()>& work);

/// The processor time that all threads of this process spend while `work` runs.
Milliseconds processor_time(const std::function<void()>& work);

/// The median wall time of several runs. `prepare` runs before each, and is not timed.
Milliseconds median_time(int runs, const std::function<void()>& work, const std::function<void()>& prepare = {});

/// One run of some work, timed in whichever way suits it.
using Measurement = std::function<Milliseconds()>;

/// The wall time of `work`, after `prepare`, which is not timed.
struct Timed {
  std::function<void()> work;
  std::function<void()> prepare = {};

  Milliseconds operator()() const;
};

/// A figure beside its yardstick: the median of each, and the median of the ratios of their pairs.
struct Comparison {
  Milliseconds measured;
  Milliseconds yardstick;
  double ratio = 0;
};

/// Runs the work and its yardstick in turns, `pairs` times, so that both of a pair feel the same load: a loaded machine
/// slows both, and a ratio of pairs holds where one of medians taken minutes apart would not. Which of the two goes
/// first alternates, so that neither always finds the caches as the other left them.
Comparison compare_in_turns(int pairs, const Measurement& measured, const Measurement& yardstick);

/// Prints a comparison, and whether its ratio is within `target`.
void report_comparison(std::string_view what, const Comparison& comparison, double target);

/// Measures in turns, then prints.
void report_ratio(std::string_view what, int pairs, const Measurement& measured, const Measurement& yardstick,
                  double target);

/// Prints a figure that is judged against a fixed limit.
void report_limit(std::string_view what, double measured, double limit, std::string_view unit);

/// The most memory that this process has held so far.
double peak_memory_mb();

}  // namespace grove
