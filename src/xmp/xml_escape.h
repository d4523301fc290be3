#pragma once

#include <string>
#include <string_view>

namespace grove {

/// Makes text fit between tags or double quotes. Control characters that XML has no way to hold are dropped.
std::string xml_escape(std::string_view text);

/// Decodes the five predefined entities and numeric character references, once. Anything else stays text.
std::string xml_unescape(std::string_view text);

}  // namespace grove
