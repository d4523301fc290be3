#pragma once

#include <glib-object.h>

#include "base/failure.h"
#include "base/owned.h"

namespace grove {

template <class T>
using GObjectPtr = Owned<T, g_object_unref>;
using GTextPtr = Owned<char, g_free>;

/// Takes a reference of our own.
template <class T>
GObjectPtr<T> retain(T* object) {
  return GObjectPtr<T>(static_cast<T*>(g_object_ref(object)));
}

/// Calls a GLib function whose last parameter is a `GError**`, and turns its error into a `Failure`.
template <class Function, class... Args>
auto glib_call(Function function, Args... args) {
  GError* raw = nullptr;
  const auto result = function(args..., &raw);
  if (const Owned<GError, g_error_free> error{raw}) throw Failure(error->message);
  return result;
}

}  // namespace grove
