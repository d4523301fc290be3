#include "platform/environment.h"

#include <malloc.h>
#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/child_guardian.h"

namespace grove {
namespace {

/// A variable that holds a relative path counts as unset.
std::optional<Path> folder_from_variable(const char* name) {
  const auto value = environment_variable(name);
  if (!value || !value->starts_with('/')) return std::nullopt;
  return *value;
}

std::optional<Path> home_folder() {
  if (auto home = folder_from_variable("HOME")) return home;
  passwd entry{};
  passwd* found = nullptr;
  char texts[4096];
  ::getpwuid_r(::getuid(), &entry, texts, sizeof texts, &found);
  if (!found || found->pw_dir[0] != '/') return std::nullopt;
  return found->pw_dir;
}

std::optional<Path> user_folder(const char* variable, const char* below_home) {
  if (auto folder = folder_from_variable(variable)) return folder;
  if (const auto home = home_folder()) return *home / below_home;
  return std::nullopt;
}

}  // namespace

void prepare_process() {
  // A reader that has gone away is an ordinary write error.
  std::signal(SIGPIPE, SIG_IGN);
  // ONNX Runtime would otherwise write a device id as soon as it is loaded.
  ::setenv("ORT_DISABLE_TELEMETRY", "1", 1);
  // Large blocks go straight back to the system. By default each thread would keep a decoded photo's worth of them.
  constexpr int kLargeBlockBytes = 8 << 20;
  ::mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
  ::mallopt(M_TRIM_THRESHOLD, kLargeBlockBytes);
  // Forked now, while there is one thread and nothing open that it could keep.
  start_child_guardian();
}

std::optional<std::string> environment_variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return value;
}

std::optional<Path> executable_folder() {
  // Read, not resolved: the link still names the folder after an upgrade has replaced the file.
  std::error_code error;
  const Path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return executable.parent_path();
}

std::optional<Path> user_data_folder() {
  return user_folder("XDG_DATA_HOME", ".local/share");
}

std::optional<Path> user_cache_folder() {
  return user_folder("XDG_CACHE_HOME", ".cache");
}

}  // namespace grove
