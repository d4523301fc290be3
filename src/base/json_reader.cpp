/*
 * Reads typed values out of parsed JSON, and refuses what does not fit with a message that names
 * both what was found and what was expected. The scalar and list readers check the stored type,
 * the integer readers also the range. `read_record` takes fields by position from an array or by
 * name from an object, and hands each value to the matching `FieldReader`. It does so one value at
 * a time, so a failure midway comes after earlier fields were already read.
 */
#include <algorithm>

#include "base/failure.h"
#include "base/json.h"

namespace grove::json_detail {
namespace {

std::string describe(const JsonValue& json) {
  if (json.is_null()) return "null";
  if (json.get_if<JsonValue::Array>()) return "sequence";
  if (json.get_if<JsonValue::Object>()) return "map";
  if (json.get_if<std::string>()) return "string " + to_json(json);
  // Only booleans and numbers get this far, and both integer types share one word: -5 gives
  // "integer `-5`".
  const char* kind = json.get_if<bool>() ? "boolean" : json.get_if<double>() ? "floating point" : "integer";
  return fmt::format("{} `{}`", kind, to_json(json));
}

[[noreturn]] void refuse_type(const JsonValue& json, std::string_view expectation) {
  fail("invalid type: {}, expected {}", describe(json), expectation);
}

// An integer of either signedness has the right type, so its value is refused instead: for a u8,
// 300 is an invalid value but 1.5 an invalid type.
[[noreturn]] void refuse_as_integer(const JsonValue& json, std::string_view expectation) {
  if (!json.get_if<std::int64_t>() && !json.get_if<std::uint64_t>()) refuse_type(json, expectation);
  fail("invalid value: {}, expected {}", describe(json), expectation);
}

template <class T>
const T& expect(const JsonValue& json, std::string_view expectation) {
  const T* content = json.get_if<T>();
  if (!content) refuse_type(json, expectation);
  return *content;
}

void read_from_array(const JsonValue::Array& array, std::string_view record_name, std::span<const FieldReader> fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i < array.size()) {
      fields[i].read(array[i], fields[i].field);
    } else if (!fields[i].options.defaulted) {
      fail("invalid length {}, expected struct {} with {} elements", i, record_name, fields.size());
    }
  }
  if (array.size() > fields.size()) fail("invalid length {}, expected fewer elements in array", array.size());
}

void read_from_object(const JsonValue::Object& object, std::span<const FieldReader> fields) {
  // Taken in the order of their names, the same members give the same error however the sender arranged them.
  std::vector<const JsonMember*> members;
  for (const JsonMember& member : object) members.push_back(&member);
  std::ranges::stable_sort(members, {}, &JsonMember::key);

  std::vector<bool> seen(fields.size());
  for (const JsonMember* member : members) {
    // A field answers to its key and to its alias, so an object with both members fails as a
    // duplicate. The test for an empty key keeps a member with an empty name from matching a field
    // whose alias is empty.
    const auto field = std::ranges::find_if(fields, [&](const FieldReader& candidate) {
      return candidate.key == member->key || (!member->key.empty() && candidate.options.alias == member->key);
    });
    if (field == fields.end()) continue;
    const auto index = static_cast<std::size_t>(field - fields.begin());
    if (seen[index]) fail("duplicate field `{}`", field->key);
    seen[index] = true;
    field->read(member->value, field->field);
  }

  // Runs after the members are read, so a value of the wrong type is reported before a missing
  // field.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!seen[i] && !fields[i].is_optional && !fields[i].options.defaulted) fail("missing field `{}`", fields[i].key);
  }
}

}  // namespace

bool read_flag(const JsonValue& json) {
  return expect<bool>(json, "a boolean");
}

double read_number(const JsonValue& json) {
  if (const auto* integer = json.get_if<std::int64_t>()) return static_cast<double>(*integer);
  if (const auto* integer = json.get_if<std::uint64_t>()) return static_cast<double>(*integer);
  return expect<double>(json, "f64");
}

const std::string& read_text(const JsonValue& json) {
  return expect<std::string>(json, "a string");
}

const JsonValue::Array& read_list(const JsonValue& json) {
  return expect<JsonValue::Array>(json, "a sequence");
}

std::int64_t read_signed(const JsonValue& json, int bits) {
  // Shifting the largest value right gives the bound: for 8 bits it is 127, and -max - 1 is -128.
  // `bits` must lie between 1 and 64.
  const std::int64_t max = std::numeric_limits<std::int64_t>::max() >> (64 - bits);
  const auto* integer = json.get_if<std::int64_t>();
  if (!integer || *integer > max || *integer < -max - 1) refuse_as_integer(json, fmt::format("i{}", bits));
  return *integer;
}

std::uint64_t read_unsigned(const JsonValue& json, int bits, std::string_view expectation) {
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max() >> (64 - bits);
  std::optional<std::uint64_t> integer;
  // Non-negative integers up to 2^63 - 1 are stored as signed, so both types must be tried. A
  // negative one leaves `integer` empty and is refused below.
  if (const auto* small = json.get_if<std::int64_t>(); small && *small >= 0) integer = *small;
  if (const auto* large = json.get_if<std::uint64_t>()) integer = *large;
  if (!integer || *integer > max) refuse_as_integer(json, expectation.empty() ? fmt::format("u{}", bits) : expectation);
  return *integer;
}

void read_record(const JsonValue& json, std::string_view record_name, std::span<const FieldReader> fields) {
  if (const auto* array = json.get_if<JsonValue::Array>()) return read_from_array(*array, record_name, fields);
  if (const auto* object = json.get_if<JsonValue::Object>()) return read_from_object(*object, fields);
  refuse_type(json, fmt::format("struct {}", record_name));
}

}  // namespace grove::json_detail
