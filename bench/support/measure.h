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

/// Prints a measurement beside its yardstick, their ratio, and whether that is within `target`.
void report_ratio(std::string_view what, Milliseconds measured, Milliseconds yardstick, double target);

/// Prints a figure that is judged against a fixed limit.
void report_limit(std::string_view what, double measured, double limit, std::string_view unit);

/// The most memory that this process has held so far.
double peak_memory_mb();

}  // namespace grove
