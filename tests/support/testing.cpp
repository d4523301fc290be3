/*
 * Holds the helpers that the other test support builds on: waiting for a condition, looking at
 * processes through /proc, writing files and scripts, and changing the environment for a while.
 * Whatever is changed through the scoped classes is put back by their destructors.
 */
#include "support/testing.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "base/text.h"
#include "platform/environment.h"
#include "platform/folder_walk.h"
#include "platform/pending_file.h"

namespace grove {
namespace {

// No value removes the variable, which is not the same as setting it to an empty string.
void set_variable(const char* name, const std::optional<std::string>& value) {
  value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
}

}  // namespace

std::string failure_of(const std::function<void()>& work) {
  try {
    // Only a Failure becomes text; an exception of another type passes on to the test.
    work();
    return "(no failure)";
  } catch (const Failure& failure) {
    return failure.what();
  }
}

void wait_until(const std::function<bool()>& condition) {
  using namespace std::chrono;
  // A steady clock keeps the limit at two minutes even if the system time is set meanwhile.
  const auto deadline = steady_clock::now() + minutes(2);
  while (!condition()) {
    if (steady_clock::now() > deadline) throw std::runtime_error("the awaited condition never held");
    std::this_thread::sleep_for(milliseconds(2));
  }
}

bool has_ended(std::string_view process_id) {
  // No readable file means that the process is gone. Otherwise the state follows the name in
  // brackets, as in "12 (sh) Z 1".
  const auto status = ignoring_failure([&] { return read_file(Path("/proc") / trim(process_id) / "stat"); });
  return !status || status->find(") Z ") != std::string::npos;
}

int run_in_a_process_that_dies(const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    work();
    ::_exit(0);
  }
  ::waitpid(child, nullptr, 0);
  return child;
}

std::vector<std::string> child_processes() {
  std::vector<std::string> names;
  // Linux lists children under the thread that started them, so all threads are asked. A thread or
  // child may vanish between two reads, and is then passed over.
  for (const std::string& thread : list_folder("/proc/self/task")) {
    const std::string children =
        ignoring_failure([&] { return read_file(Path("/proc/self/task") / thread / "children"); }).value_or("");
    for (const std::string_view child : split_words(children)) {
      const auto name = ignoring_failure([&] { return read_file(Path("/proc") / child / "comm"); });
      if (name && trim(*name) != "grove-guardian") names.emplace_back(trim(*name));
    }
  }
  return names;
}

Path make_file(const Path& path, std::string_view content) {
  create_folders(path.parent_path());
  write_file_atomically(path, content, Durability::unsynced);
  return path;
}

Path make_script(const Path& path, std::string_view body) {
  make_file(path, fmt::format("#!/bin/sh\n{}\n", body));
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

std::vector<std::string> files_below(const Path& folder) {
  std::vector<std::string> files;
  for_each_file(folder, [&](const Path& file) {
    files.push_back(file.lexically_relative(folder));
    return true;
  });
  // A folder walk has no fixed order, so sorting lets tests compare whole lists.
  std::ranges::sort(files);
  return files;
}

std::optional<Path> sample_file(std::string_view rel_path) {
  const std::string folder = environment_variable("FRAMEGROVE_SAMPLES").value_or("");
  // An empty variable counts as an unset one.
  if (folder.empty()) return std::nullopt;
  return join_rel_path(folder, rel_path);
}

// The former value is read before the new one is set. The name is kept as a pointer, so it must
// outlive the object, as a literal does.
ScopedVariable::ScopedVariable(const char* name, const std::optional<std::string>& value)
    : name_(name), former_(environment_variable(name)) {
  set_variable(name, value);
}

ScopedVariable::~ScopedVariable() {
  set_variable(name_, former_);
}

ScopedTimeZone::ScopedTimeZone(const std::string& zone) {
  variable_.emplace("TZ", zone);
  ::tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  // Restored by hand, because a member would be destroyed only after this body, and tzset would
  // still read the other zone.
  variable_.reset();
  ::tzset();
}

}  // namespace grove
