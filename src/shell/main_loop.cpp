/*
 * Wraps a callable in a one-shot GLib source, which owns the heap copy and frees it through
 * `destroy` when the source is removed.
 */
#include "shell/main_loop.h"

#include "base/failure.h"

namespace grove {

void post_to_main_loop(std::function<void()> work) {
  using Work = std::function<void()>;
  const auto call = [](gpointer data) -> gboolean {
    // An exception must not unwind through GLib.
    try {
      (*static_cast<Work*>(data))();
    } catch (const std::exception& error) {
      log_warning(error.what());
    }
    return G_SOURCE_REMOVE;
  };
  const auto destroy = [](gpointer data) { std::default_delete<Work>()(static_cast<Work*>(data)); };
  // Sources of equal priority are dispatched in the order of their adding, which keeps the calls
  // in order.
  g_idle_add_full(G_PRIORITY_DEFAULT, call, std::make_unique<Work>(std::move(work)).release(), destroy);
}

}  // namespace grove
