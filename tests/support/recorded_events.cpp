/*
 * Stores delivered events under a lock, so that tests can query them by name while others still
 * arrive.
 */
#include "support/recorded_events.h"

#include <algorithm>

namespace grove {

std::vector<JsonValue> RecordedEvents::payloads(std::string_view name) const {
  std::vector<JsonValue> found;
  // Works on a copy, so the lock is not held while the payloads are parsed.
  for (const Event& event : events_.copy()) {
    if (event.name == name) found.push_back(parse_json(event.payload_json));
  }
  return found;
}

std::size_t RecordedEvents::count(std::string_view name) const {
  return std::ranges::count(*events_.lock(), name, &Event::name);
}

void RecordedEvents::deliver(std::string_view name, std::string payload_json) {
  events_.lock()->push_back({std::string(name), std::move(payload_json)});
}

}  // namespace grove
