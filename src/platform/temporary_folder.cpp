/*
 * Creates a uniquely named folder and removes it with its owner.
 */
#include "platform/temporary_folder.h"

#include <cerrno>
#include <cstdlib>

#include "base/failure.h"

namespace grove {

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
  std::error_code error;
  const Path parent = std::filesystem::temp_directory_path(error);
  if (error) throw SystemFailure(error.value());

  std::string name = normalize_path(parent) / fmt::format("{}XXXXXX", prefix);
  // The call writes over the six X in place, so `name` holds the real path afterwards.
  if (!::mkdtemp(name.data())) throw SystemFailure(errno);
  path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace grove
