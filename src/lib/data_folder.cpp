#include "lib/data_folder.h"

#include "base/failure.h"
#include "base/text.h"
#include "commands/data_paths.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace grove {
namespace {

constexpr const char* kFormerNames[] = {"quillMere", "Vastrelo"};

bool has_catalog(const Path& folder) {
  return path_exists(DataPaths{folder}.catalog);
}

/// Moves the legacy folder into place. Where that is taken or fails, the folder is used where it is.
Path take_over(const Path& legacy, const Path& own) {
  ignoring_failure([&] { create_folders(own.parent_path(), Readers::owner); });
  const bool moved = !try_file_status(own, Links::keep) && ignoring_failure([&] { rename_replacing(legacy, own); });
  return moved ? own : legacy;
}

Path per_user_folder(const Path& user_data) {
  Path own = user_data / "Tolvek" / "Tolvek frameGrove" / "data";
  if (has_catalog(own)) return own;
  for (const char* name : kFormerNames) {
    const Path legacy = user_data / name / name / "data";
    if (has_catalog(legacy)) return take_over(legacy, own);
  }
  return own;
}

Path choose_folder() {
  const std::string chosen = environment_variable("TOLVEK_DATA_DIR").value_or("");
  if (is_valid_utf8(chosen) && !trim(chosen).empty()) return trim(chosen);
  if (const auto user_data = user_data_folder()) return per_user_folder(*user_data);
  return ".tolvek_framegrove_data";
}

}  // namespace

void prepare_data_folder(const Path& folder) {
  // Its catalog and previews show the user's photos, private ones too. The desktop's own folders above it are the
  // user's alone as well.
  ignoring_failure([&] {
    create_folders(folder, Readers::owner);
    restrict_to_owner(folder);
  });
}

Path resolve_data_folder() {
  const Path folder = choose_folder();
  std::error_code error;
  const Path absolute = std::filesystem::absolute(folder, error);
  return error ? folder : absolute;
}

}  // namespace grove
