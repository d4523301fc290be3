#include "platform/trash.h"

#include <gio/gio.h>

#include "platform/glib.h"

namespace grove {

void move_to_trash(const Path& path) {
  const GObjectPtr<GFile> file(g_file_new_for_path(path.c_str()));
  glib_call(g_file_trash, file.get(), nullptr);
}

}  // namespace grove
