#pragma once

#include <functional>
#include <memory>
#include <span>
#include <variant>

#include "base/json_value.h"

namespace grove {

/// Parsed JSON that is too large to become one `JsonValue`. Its parts are named by JSON pointers: "/model/vocab".
class JsonDocument {
 public:
  /// Fails like `parse_json`.
  explicit JsonDocument(std::string_view text);
  JsonDocument(JsonDocument&&) noexcept;
  ~JsonDocument();

  /// A copy of that part; null when there is none.
  JsonValue at(std::string_view pointer) const;

  /// How many items the object or list there has; 0 for anything else.
  std::size_t size_of(std::string_view pointer) const;

  /// Visits those items in order. A list's have no key.
  void for_each(std::string_view pointer, const std::function<void(std::string_view, const JsonValue&)>& visit) const;

  /// An item seen without a copy: a text, a list of texts, or anything else. The texts live as long as the document, a
  /// list of them only during its visit.
  using Texts = std::variant<std::monostate, std::string_view, std::span<const std::string_view>>;

  /// Visits the items of the list there in order, like `for_each` but for large lists of texts.
  void for_each_texts(std::string_view pointer, const std::function<void(const Texts&)>& visit) const;

 private:
  struct Parsed;
  std::unique_ptr<Parsed> parsed_;
};

}  // namespace grove
