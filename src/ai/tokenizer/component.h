#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/failure.h"
#include "base/json.h"
#include "base/json_document.h"

// What the readers of a tokenizer file's components share.

namespace grove {

using TokenId = std::uint32_t;
using TokenIds = std::vector<TokenId>;

/// Empty for anything but a text.
inline std::string_view text_of(const JsonValue& value) {
  const auto* text = value.get_if<std::string>();
  return text ? std::string_view(*text) : std::string_view();
}

/// A switch that is absent is off.
inline bool is_on(const JsonValue& value) {
  return from_json<std::optional<bool>>(value).value_or(false);
}

[[noreturn]] inline void refuse_setting(std::string_view name, const JsonValue& value) {
  fail("unsupported {}: {}", name, to_json(value));
}

}  // namespace grove
