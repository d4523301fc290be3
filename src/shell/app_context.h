#pragma once

#include <optional>
#include <string>
#include <string_view>

// The program's fixed description, and the files that are built into it.

namespace grove {

inline constexpr const char* kProductName = "Tolvek frameGrove";
inline constexpr const char* kBundleIdentifier = "com.tolvek.framegrove";

#ifdef FRAMEGROVE_DEV_SERVER
inline constexpr const char* kPageOrigin = "http://127.0.0.1:1420";
inline constexpr const char* kPageUri = "http://127.0.0.1:1420/";
#else
inline constexpr const char* kPageOrigin = "app://localhost";
inline constexpr const char* kPageUri = "app://localhost/";
#endif

/// A file that `scripts/lib/embed-page.mjs` has put into the executable, such as "page/index.html".
std::optional<std::string> embedded_file(std::string_view name);

std::string content_security_policy();

}  // namespace grove
