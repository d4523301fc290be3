#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace grove {

struct JsonMember;

/// Parsed JSON that keeps what argument checks depend on: duplicate keys, and whether a number was an integer.
struct JsonValue {
  using Array = std::vector<JsonValue>;
  using Object = std::vector<JsonMember>;

  /// An integer is unsigned only when it is too large to be signed.
  std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object> data;

  bool is_null() const { return data.index() == 0; }

  template <class T>
  const T* get_if() const {
    return std::get_if<T>(&data);
  }

  /// The first member of that name; none if there is none or this is no object.
  const JsonValue* find(std::string_view key) const;

  /// For looking into a document of uncertain shape: whatever is absent reads as null or as empty.
  const JsonValue& operator[](std::string_view key) const;
  const JsonValue& operator[](std::size_t index) const;
  const Array& elements() const;
};

struct JsonMember {
  std::string key;
  JsonValue value;
};

/// Fails unless `text` is exactly one JSON value in UTF-8, without a byte-order mark, nested at most 128 deep.
JsonValue parse_json(std::string_view text);

}  // namespace grove
