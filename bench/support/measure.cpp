/*
 * Times work and prints each figure with a verdict against its limit. Comparisons run the work and
 * its yardstick in alternating pairs and judge the median of the pairs' ratios, so that a passing
 * slowdown of the machine weighs little.
 */
#include "measure.h"

#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace grove {
namespace {

void print_line(std::string_view what, std::string_view figures, bool is_met) {
  fmt::print("  {:<58}{}  {}\n", what, figures, is_met ? "met" : "MISSED");
  std::fflush(stdout);
}

// Needs at least one value. For an even count it takes the upper of the middle two: of 1, 2, 3 and
// 4 it answers 3.
template <class T>
T median_of(std::vector<T> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

}  // namespace

Milliseconds wall_time(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::steady_clock::now() - start;
}

// Counts the processor time of all the process's threads, so two threads busy for 100 ms give
// about 200 ms.
Milliseconds processor_time(const std::function<void()>& work) {
  const std::clock_t start = std::clock();
  work();
  return std::chrono::duration<double>(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
}

Milliseconds median_time(int runs, const std::function<void()>& work, const std::function<void()>& prepare) {
  std::vector<Milliseconds> times;
  for (int run = 0; run < runs; ++run) times.push_back(Timed{work, prepare}());
  return median_of(std::move(times));
}

Milliseconds Timed::operator()() const {
  // Runs before the clock starts, so preparation never counts.
  if (prepare) prepare();
  return wall_time(work);
}

Comparison compare_in_turns(int pairs, const Measurement& measured, const Measurement& yardstick) {
  std::vector<Milliseconds> measured_times;
  std::vector<Milliseconds> yardstick_times;
  std::vector<double> ratios;
  for (int pair = 0; pair < pairs; ++pair) {
    // Swapping the order in every other pair keeps either side from always gaining by running
    // second.
    if (pair % 2 == 0) {
      measured_times.push_back(measured());
      yardstick_times.push_back(yardstick());
    } else {
      yardstick_times.push_back(yardstick());
      measured_times.push_back(measured());
    }
    ratios.push_back(measured_times.back() / yardstick_times.back());
  }
  // The last figure need not equal the first divided by the second: times of 10, 20 and 30 against
  // 10, 10 and 30 have medians of 20 and 10, but a median ratio of 1.
  return {median_of(measured_times), median_of(yardstick_times), median_of(ratios)};
}

void report_comparison(std::string_view what, const Comparison& comparison, double target) {
  print_line(what,
             fmt::format("{:10.1f} ms / {:8.1f} ms, by pairs {:6.2f} x (at most {})", comparison.measured.count(),
                         comparison.yardstick.count(), comparison.ratio, target),
             comparison.ratio <= target);
}

void report_ratio(std::string_view what, int pairs, const Measurement& measured, const Measurement& yardstick,
                  double target) {
  report_comparison(what, compare_in_turns(pairs, measured, yardstick), target);
}

void report_limit(std::string_view what, double measured, double limit, std::string_view unit) {
  print_line(what, fmt::format("{:10.1f} {} (at most {})", measured, unit, limit), measured <= limit);
}

double peak_memory_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports kilobytes: 614,400 become 600. The peak covers the process's whole life and
  // never falls.
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

}  // namespace grove
