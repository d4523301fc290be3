#pragma once

#include <string>
#include <string_view>

#include "base/json.h"

namespace grove {

/// Carries events to the page, in the order in which they are emitted. Any thread; emitting never waits and never
/// fails, and an event that nobody hears is not repeated.
class EventSink {
 public:
  virtual ~EventSink() = default;

  template <class Payload>
  void emit(std::string_view name, const Payload& payload) {
    deliver(name, to_json(payload));
  }

  /// The catalog's content has changed.
  void library_updated() { deliver("library-updated", "null"); }

  /// The models, the analysis counts or the persons have changed.
  void ai_status_updated() { deliver("ai-status-updated", "null"); }

 private:
  virtual void deliver(std::string_view name, std::string payload_json) = 0;
};

}  // namespace grove
