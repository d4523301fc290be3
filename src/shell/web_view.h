#pragma once

#include <webkit2/webkit2.h>

#include "platform/glib.h"
#include "platform/paths.h"

namespace grove {

/// Without a GPU, WebKit paints through GL all the same, emulated on the CPU, and its process then held 120–250 MB more
/// after a long scroll than when WebKit paints on the CPU itself. The page's process inherits the choice through the
/// environment, unless the user has made one; so this comes before any thread of ours has started.
void paint_on_cpu_without_gpu();

/// A web view that behaves like a program's surface and not like a browser: it has no context menu, never leaves the
/// page, and keeps all that it stores in `storage_folder`. Main thread only.
GObjectPtr<WebKitWebView> create_web_view(const Path& storage_folder, bool automation);

/// The window that holds the view; null once that is closed.
GtkWindow* window_of(WebKitWebView* view);

}  // namespace grove
