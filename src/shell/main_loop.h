#pragma once

#include <glib-object.h>

#include <functional>
#include <memory>

namespace grove {

/// Has the window's thread run `work`, in the order of these calls. Once the window has closed, nothing runs any more.
/// Any thread.
void post_to_main_loop(std::function<void()> work);

/// Connects a lambda to a signal for as long as `instance` lives. Name the signal's parameters, without the instance
/// and the user data: `connect_signal<gboolean, GdkEvent*>(window, "delete-event", …)`.
template <class Result, class... Args>
void connect_signal(gpointer instance, const char* signal, auto handler) {
  using Handler = decltype(handler);
  const auto call =
      +[](gpointer, Args... args, gpointer data) -> Result { return (*static_cast<Handler*>(data))(args...); };
  const auto destroy = +[](gpointer data, GClosure*) { std::default_delete<Handler>()(static_cast<Handler*>(data)); };
  g_signal_connect_data(instance, signal, G_CALLBACK(call), std::make_unique<Handler>(std::move(handler)).release(),
                        destroy, GConnectFlags{});
}

}  // namespace grove
