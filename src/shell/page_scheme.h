#pragma once

#include <webkit2/webkit2.h>

namespace grove {

/// Serves the embedded page as `app://localhost`. Any path that is none of its files leads to its entry.
void serve_page(WebKitWebContext* context);

}  // namespace grove
