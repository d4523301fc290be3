#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ids.h"
#include "base/json_macros.h"
#include "base/json_value.h"
#include "base/optional.h"

/// Lists a record's fields, in the order of its JSON keys and of its array form. Writing, reading and every error text
/// follow from the list. A field is required unless it is a `std::optional` or stands in parentheses with options:
///
///     JSON_RECORD(AppSettings, features, (theme, .defaulted = true), canvas_bg);
#define JSON_RECORD(Type, ...)                                                \
  [[maybe_unused]] constexpr std::string_view json_record_name(const Type*) { \
    return #Type;                                                             \
  }                                                                           \
  template <class Record, class Visit>                                        \
  void visit_json_fields(const Type*, Record& record, Visit&& visit) {        \
    GROVE_FOR_EACH(GROVE_VISIT_FIELD, __VA_ARGS__)                            \
  }                                                                           \
  static_assert(true)

/// Has an enumeration written as the names of its values, which `name_of` also gives.
#define JSON_ENUM(Type, ...)                                        \
  constexpr std::string_view name_of(Type value) {                  \
    using Enum = Type;                                              \
    switch (value) { GROVE_FOR_EACH(GROVE_NAME_CASE, __VA_ARGS__) } \
    return {};                                                      \
  }                                                                 \
  static_assert(true)

namespace grove {

struct JsonFieldOptions {
  /// When absent, the field keeps the value it has in a new record. Null is not absent.
  bool defaulted = false;
  /// An older key that is still read.
  std::string_view alias;
};

/// A count or an index as a command's argument. It differs from `std::uint64_t` only in its name in error texts.
struct Count {
  std::size_t value = 0;
};

template <class T>
concept JsonRecord = requires(const T* record) { json_record_name(record); };

namespace json_detail {

void write_text(std::string& out, std::string_view text);
void write_number(std::string& out, double number);
void write_number(std::string& out, float number);
void write_value(std::string& out, const JsonValue& value);

bool read_flag(const JsonValue& json);
double read_number(const JsonValue& json);
const std::string& read_text(const JsonValue& json);
const JsonValue::Array& read_list(const JsonValue& json);
std::int64_t read_signed(const JsonValue& json, int bits);
std::uint64_t read_unsigned(const JsonValue& json, int bits, std::string_view expectation = {});

struct FieldReader {
  std::string_view key;
  JsonFieldOptions options;
  bool is_optional;
  void* field;
  void (*read)(const JsonValue& json, void* field);
};

void read_record(const JsonValue& json, std::string_view record_name, std::span<const FieldReader> fields);

}  // namespace json_detail

/// Appends compact JSON. What is absent or not finite becomes null; bytes that are not UTF-8 become U+FFFD.
template <class T>
void write_json(std::string& out, const T& value) {
  if constexpr (std::same_as<T, std::nullptr_t>) {
    out += "null";
  } else if constexpr (std::same_as<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::integral<T>) {
    out += std::to_string(value);
  } else if constexpr (std::floating_point<T>) {
    json_detail::write_number(out, value);
  } else if constexpr (kIsId<T> || std::same_as<T, Count>) {
    write_json(out, value.value);
  } else if constexpr (std::is_enum_v<T>) {
    json_detail::write_text(out, name_of(value));
  } else if constexpr (std::convertible_to<const T&, std::string_view>) {
    json_detail::write_text(out, value);
  } else if constexpr (std::same_as<T, std::filesystem::path>) {
    json_detail::write_text(out, value.native());
  } else if constexpr (std::same_as<T, JsonValue>) {
    json_detail::write_value(out, value);
  } else if constexpr (kIsOptional<T>) {
    value ? write_json(out, *value) : write_json(out, nullptr);
  } else if constexpr (JsonRecord<T>) {
    std::string_view before_key = "{\"";
    visit_json_fields(&value, value, [&](std::string_view key, const auto& field, const JsonFieldOptions&) {
      out.append(before_key).append(key).append("\":");
      write_json(out, field);
      before_key = ",\"";
    });
    out += '}';
  } else {
    out += '[';
    std::string_view separator;
    for (const auto& element : value) {
      out += separator;
      write_json(out, element);
      separator = ",";
    }
    out += ']';
  }
}

template <class T>
std::string to_json(const T& value) {
  std::string out;
  write_json(out, value);
  return out;
}

/// Spreads compact JSON over lines, two spaces a level.
std::string indent_json(std::string_view compact);

/// Reads strictly: 3.0 is no integer, and only a `std::optional` takes null. Fails with the first fault, in English.
template <class T>
T from_json(const JsonValue& json) {
  using namespace json_detail;
  if constexpr (std::same_as<T, bool>) {
    return read_flag(json);
  } else if constexpr (std::signed_integral<T>) {
    return static_cast<T>(read_signed(json, std::numeric_limits<T>::digits + 1));
  } else if constexpr (std::unsigned_integral<T>) {
    return static_cast<T>(read_unsigned(json, std::numeric_limits<T>::digits));
  } else if constexpr (std::same_as<T, Count>) {
    return Count{read_unsigned(json, std::numeric_limits<std::size_t>::digits, "usize")};
  } else if constexpr (std::same_as<T, double>) {
    return read_number(json);
  } else if constexpr (kIsId<T>) {
    return T(from_json<std::int64_t>(json));
  } else if constexpr (std::same_as<T, std::string> || std::same_as<T, std::filesystem::path>) {
    return read_text(json);
  } else if constexpr (kIsOptional<T>) {
    return json.is_null() ? T() : T(from_json<typename T::value_type>(json));
  } else if constexpr (JsonRecord<T>) {
    T record{};
    std::vector<FieldReader> fields;
    visit_json_fields(&record, record, [&]<class Field>(std::string_view key, Field& field, JsonFieldOptions options) {
      const auto read = [](const JsonValue& value, void* into) {
        *static_cast<Field*>(into) = from_json<Field>(value);
      };
      fields.push_back({key, options, kIsOptional<Field>, &field, read});
    });
    read_record(json, json_record_name(&record), fields);
    return record;
  } else {
    T list;
    for (const JsonValue& element : read_list(json)) list.push_back(from_json<typename T::value_type>(element));
    return list;
  }
}

template <class T>
T from_json_text(std::string_view text) {
  return from_json<T>(parse_json(text));
}

}  // namespace grove
