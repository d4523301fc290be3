#include "base/json_value.h"

#include <simdjson.h>

#include "base/failure.h"

namespace grove {
namespace {

// Also bounds our own recursion over the value.
constexpr std::size_t kMaxDepth = 128;

const JsonValue kNull;
const JsonValue::Array kNoElements;

JsonValue convert(simdjson::dom::element element) {
  using Type = simdjson::dom::element_type;
  switch (element.type()) {
    case Type::NULL_VALUE:
      return {};
    case Type::BOOL:
      return {bool(element)};
    case Type::INT64:
      return {std::int64_t(element)};
    case Type::UINT64:
      return {std::uint64_t(element)};
    case Type::DOUBLE:
      return {double(element)};
    case Type::STRING:
      return {std::string(std::string_view(element))};
    case Type::ARRAY: {
      JsonValue::Array array;
      array.reserve(simdjson::dom::array(element).size());
      for (const simdjson::dom::element item : simdjson::dom::array(element)) array.push_back(convert(item));
      return {std::move(array)};
    }
    case Type::OBJECT: {
      JsonValue::Object object;
      object.reserve(simdjson::dom::object(element).size());
      for (const auto [key, value] : simdjson::dom::object(element))
        object.push_back({std::string(key), convert(value)});
      return {std::move(object)};
    }
  }
  return {};
}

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
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  const simdjson::padded_string padded(text);
  auto error = parser.allocate(text.size(), kMaxDepth);
  if (!error) error = parser.parse(padded).get(root);
  if (error) throw Failure(simdjson::error_message(error));
  return convert(root);
}

}  // namespace grove
