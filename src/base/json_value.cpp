/*
 * Looks up members and elements by linear search, and answers a miss with a shared empty value
 * instead of an error.
 */
#include "base/json_value.h"

#include "base/json_document.h"

namespace grove {
namespace {

// The lookups return references, so these fallbacks must outlive each call. A default `JsonValue`
// is null, which lets chained lookups such as `json["a"]["b"]` run through absent members.
const JsonValue kNull;
const JsonValue::Array kNoElements;

}  // namespace

const JsonValue* JsonValue::find(std::string_view key) const {
  if (const auto* object = get_if<Object>()) {
    for (const JsonMember& member : *object) {
      if (member.key == key) return &member.value;
    }
  }
  return nullptr;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
  const JsonValue* value = find(key);
  return value ? *value : kNull;
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
  return index < elements().size() ? elements()[index] : kNull;
}

const JsonValue::Array& JsonValue::elements() const {
  const auto* array = get_if<Array>();
  return array ? *array : kNoElements;
}

JsonValue parse_json(std::string_view text) {
  return JsonDocument(text).at("");
}

}  // namespace grove
