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

}  // namespace

Milliseconds wall_time(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::steady_clock::now() - start;
}

Milliseconds processor_time(const std::function<void()>& work) {
  const std::clock_t start = std::clock();
  work();
  return std::chrono::duration<double>(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
}

Milliseconds median_time(int runs, const std::function<void()>& work, const std::function<void()>& prepare) {
  std::vector<Milliseconds> times;
  for (int run = 0; run < runs; ++run) {
    if (prepare) prepare();
    times.push_back(wall_time(work));
  }
  std::ranges::sort(times);
  return times[times.size() / 2];
}

void report_ratio(std::string_view what, Milliseconds measured, Milliseconds yardstick, double target) {
  const double ratio = measured / yardstick;
  print_line(what,
             fmt::format("{:10.1f} ms / {:8.1f} ms = {:6.2f} x (at most {})", measured.count(), yardstick.count(),
                         ratio, target),
             ratio <= target);
}

void report_limit(std::string_view what, double measured, double limit, std::string_view unit) {
  print_line(what, fmt::format("{:10.1f} {} (at most {})", measured, unit, limit), measured <= limit);
}

double peak_memory_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

}  // namespace grove
