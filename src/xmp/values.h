#pragma once

#include <string>
#include <string_view>

// How the catalog's labels and tag paths are spelled in a sidecar.

namespace grove {

/// Between the levels of a tag's path in the catalog, and in a sidecar.
inline constexpr std::string_view kCatalogLevelSeparator = " > ";
inline constexpr std::string_view kSidecarLevelSeparator = "|";

/// The five colours with the capital that other programs expect; any other label in lower case.
std::string xmp_label_text(std::string_view label);

/// The catalog's label for a sidecar's, which German programs write in German.
std::string label_from_xmp_text(std::string_view text);

/// A path with its levels trimmed, the empty ones dropped, and another separator between them.
std::string rejoin_levels(std::string_view path, std::string_view from, std::string_view to);

}  // namespace grove
