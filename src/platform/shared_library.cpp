/*
 * Opens a library and leaves it open, because the returned address points into it.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

#include "base/failure.h"

namespace grove {

void* load_library_function(const Path& library, const char* name) {
  void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* function = handle ? ::dlsym(handle, name) : nullptr;
  if (function) return function;
  // A symbol can be null without any loader error.
  const char* cause = ::dlerror();
  throw Failure(cause ? cause : name);
}

}  // namespace grove
