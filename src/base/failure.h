#pragma once

#include <fmt/core.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace grove {

/// Something that can go wrong in a correct program. `what()` is the sentence that the user reads. Any other exception
/// is a fault of ours.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A failed system call. The text is the system's own description of `code`, an errno value.
class SystemFailure : public Failure {
 public:
  explicit SystemFailure(int code);
  int code() const { return code_; }

 private:
  int code_;
};

template <class... Args>
[[noreturn]] void fail(fmt::format_string<Args...> format, Args&&... args) {
  throw Failure(fmt::format(format, std::forward<Args>(args)...));
}

/// Runs `work` and puts `prefix` before the text of its failure.
template <class Work>
decltype(auto) with_prefix(std::string_view prefix, Work&& work) {
  try {
    return work();
  } catch (const Failure& failure) {
    throw Failure(std::string(prefix) + failure.what());
  }
}

/// Runs `work` and drops its failure on purpose. Answers its value as an optional, or whether it succeeded if it has
/// none.
template <class Work>
auto ignoring_failure(Work&& work) {
  using Result = std::invoke_result_t<Work>;
  if constexpr (std::is_void_v<Result>) {
    try {
      work();
      return true;
    } catch (const Failure&) {
      return false;
    }
  } else {
    try {
      return std::optional<Result>(work());
    } catch (const Failure&) {
      return std::optional<Result>();
    }
  }
}

/// Writes one line to standard error, for trouble that no caller is waiting to hear of. Any thread.
void log_warning(std::string_view text);

}  // namespace grove
