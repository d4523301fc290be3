#pragma once

#include <span>
#include <stop_token>
#include <vector>

#include "platform/files.h"

namespace grove {

struct SettledFile {
  std::string rel_path;
  FileStatus status;
};

/// Whether two looks at a file saw the same size and modification time.
bool is_unmodified(const FileStatus& before, const FileStatus& now);

/// Waits for files that may still be being written, for all together and for two seconds at most. Answers those that
/// have stopped changing, in their order. It leaves out one that goes on changing, stays empty, is gone or is no
/// regular file, and one that is reached through a link.
std::vector<SettledFile> wait_until_settled(const Path& folder, std::span<const std::string> rel_paths,
                                            const std::stop_token& stop);

}  // namespace grove
