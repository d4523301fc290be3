#pragma once

#include <webkit2/webkit2.h>

namespace grove {

enum class PaperOrientation { portrait, landscape };

/// Lets the user choose a printer or a PDF file, and prints the page there on A4 with margins of 10 mm. Returns when
/// that is done or cancelled, and fails when the job does. Main thread only; the main loop goes on meanwhile.
void print_on_a4(WebKitWebView* view, PaperOrientation orientation);

}  // namespace grove
