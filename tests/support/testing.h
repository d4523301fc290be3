#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "platform/files.h"
#include "platform/temporary_folder.h"

namespace grove {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAre;

/// The text of the `Failure` that `work` throws, or "(no failure)".
std::string failure_of(const std::function<void()>& work);

/// Polls until `condition` holds. Throws after two minutes, which only a broken program takes.
void wait_until(const std::function<bool()>& condition);

/// Whether the process of that id has ended. A zombie has ended too: whether it is reaped is up to the machine's init.
bool has_ended(std::string_view process_id);

/// Runs `work` in a child process, which then ends at once without cleaning up, as a killed one would. Answers the
/// child's id, once it has ended.
int run_in_a_process_that_dies(const std::function<void()>& work = [] {});

/// The names of this process's children, running or unreaped, but for the guardian that every test program has.
std::vector<std::string> child_processes();

/// Writes a file, with the folders above it, and answers its path.
Path make_file(const Path& path, std::string_view content = "");

/// Writes an executable shell script that stands in for another program.
Path make_script(const Path& path, std::string_view body);

/// The sorted relative paths of all regular files below `folder`.
std::vector<std::string> files_below(const Path& folder);

/// A file in the folder that `FRAMEGROVE_SAMPLES` names; none without that variable.
std::optional<Path> sample_file(std::string_view rel_path);

#define SKIP_WITHOUT_SAMPLES() \
  if (!::grove::sample_file("")) GTEST_SKIP() << "FRAMEGROVE_SAMPLES is not set"

/// Sets or unsets an environment variable while it lives. Make it before any thread that reads the environment.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value);
  ScopedVariable(const ScopedVariable&) = delete;
  ~ScopedVariable();

 private:
  const char* name_;
  std::optional<std::string> former_;
};

/// Puts this machine's clock in another zone while it lives, such as "Europe/Berlin". Make it before any thread that
/// reads the time.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const std::string& zone);
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ~ScopedTimeZone();

 private:
  std::optional<ScopedVariable> variable_;
};

}  // namespace grove
