#pragma once

#include "base/events.h"
#include "base/guarded.h"

namespace grove {

/// An event sink that keeps what it hears.
class RecordedEvents : public EventSink {
 public:
  /// The payloads of all events of that name so far, oldest first.
  std::vector<JsonValue> payloads(std::string_view name) const;
  std::size_t count(std::string_view name) const;
  void clear() { events_.lock()->clear(); }

 private:
  struct Event {
    std::string name;
    std::string payload_json;
  };

  void deliver(std::string_view name, std::string payload_json) override;

  Guarded<std::vector<Event>> events_;
};

}  // namespace grove
