/*
 * Keeps large JSON in the parser's own form and copies out only what a caller asks for.
 * Construction parses the whole text once, or twice if a number is refused. After that each query
 * resolves its pointer from the root, and a pointer that leads nowhere gives null, zero or no
 * visits instead of a failure.
 */
#include "base/json_document.h"

#include <simdjson.h>

#include "base/failure.h"
#include "base/json_text.h"

namespace grove {
namespace {

// Also bounds our own recursion over the value.
constexpr std::size_t kMaxDepth = 128;

JsonValue convert(simdjson::dom::element element) {
  using Type = simdjson::dom::element_type;
  switch (element.type()) {
    case Type::NULL_VALUE:
      return {};
    case Type::BOOL:
      return {bool(element)};
    case Type::INT64:
      return {std::int64_t(element)};
    // The parser picks this type only for integers above the signed 64-bit maximum, so 5 arrives
    // as `INT64`.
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

/// The parser's own count stops at 2^24.
std::size_t count_items(const auto& container) {
  std::size_t count = 0;
  for (auto item = container.begin(); item != container.end(); ++item) ++count;
  return count;
}

}  // namespace

// `root` refers to memory inside `parser`. Both live on the heap, so moving a document moves just
// the pointer and leaves `root` valid.
struct JsonDocument::Parsed {
  simdjson::dom::parser parser;
  simdjson::dom::element root;

  simdjson::error_code parse(std::string_view text) {
    const simdjson::padded_string padded(text);
    // Sets the depth limit before parsing; deeper nesting is then an error. The padded copy may go
    // afterwards, since the parser keeps strings in its own buffer.
    const auto error = parser.allocate(text.size(), kMaxDepth);
    return error ? error : parser.parse(padded).get(root);
  }

  /// False when there is no `T` at that place.
  template <class T>
  bool find(std::string_view pointer, T& part) const {
    // `get` gives an error code, zero on success. A missing part and one of another type both
    // count as not found.
    return !root.at_pointer(pointer).get(part);
  }
};

JsonDocument::JsonDocument(std::string_view text) : parsed_(std::make_unique<Parsed>()) {
  auto error = parsed_->parse(text);
  if (error == simdjson::NUMBER_ERROR) error = parsed_->parse(with_huge_integers_as_floats(text));
  if (error) throw Failure(simdjson::error_message(error));
}

// Defaulted here, where `Parsed` is complete, because `unique_ptr` needs that to delete it.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonValue JsonDocument::at(std::string_view pointer) const {
  simdjson::dom::element part;
  return parsed_->find(pointer, part) ? convert(part) : JsonValue();
}

std::size_t JsonDocument::size_of(std::string_view pointer) const {
  if (simdjson::dom::object object; parsed_->find(pointer, object)) return count_items(object);
  if (simdjson::dom::array array; parsed_->find(pointer, array)) return count_items(array);
  return 0;
}

void JsonDocument::for_each(std::string_view pointer,
                            const std::function<void(std::string_view, const JsonValue&)>& visit) const {
  if (simdjson::dom::object object; parsed_->find(pointer, object)) {
    // The converted value is a temporary that ends with the call, so a visitor must copy what it
    // wants to keep.
    for (const auto [key, value] : object) visit(key, convert(value));
  } else if (simdjson::dom::array array; parsed_->find(pointer, array)) {
    for (const simdjson::dom::element item : array) visit({}, convert(item));
  }
}

void JsonDocument::for_each_texts(std::string_view pointer, const std::function<void(const Texts&)>& visit) const {
  simdjson::dom::array list;
  if (!parsed_->find(pointer, list)) return;
  std::vector<std::string_view> texts;
  for (const simdjson::dom::element item : list) {
    if (std::string_view text; !item.get(text)) {
      visit(text);
      continue;
    }
    // One buffer serves all inner lists, which is why a visitor's span holds only until its visit
    // returns.
    texts.clear();
    simdjson::dom::array inner;
    bool all_texts = !item.get(inner);
    if (all_texts) {
      for (const simdjson::dom::element part : inner) {
        std::string_view text;
        all_texts = !part.get(text);
        if (!all_texts) break;
        texts.push_back(text);
      }
    }
    // A single element that is no text spoils the whole item: ["a", 1] collects "a", stops at 1
    // and is visited as `monostate`. An empty list is visited as an empty span.
    visit(all_texts ? Texts(std::span<const std::string_view>(texts)) : Texts());
  }
}

}  // namespace grove
