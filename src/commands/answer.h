#pragma once

#include <functional>
#include <string>

namespace grove {

struct Answer {
  bool ok = false;
  /// The result's JSON, or the failure's message.
  std::string text;
};

/// Takes the one answer of a call, on any thread.
using Responder = std::function<void(Answer)>;

}  // namespace grove
