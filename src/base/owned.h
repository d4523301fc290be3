#pragma once

#include <memory>

namespace grove {

template <auto Release>
struct Releaser {
  template <class T>
  void operator()(T* object) const {
    Release(object);
  }
};

/// Owns an object of a C library: `Owned<GFile, g_object_unref>`.
template <class T, auto Release>
using Owned = std::unique_ptr<T, Releaser<Release>>;

}  // namespace grove
