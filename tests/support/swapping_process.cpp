#include "support/swapping_process.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "base/failure.h"

namespace grove {

SwappingProcess::SwappingProcess(const Path& one, const Path& other) {
  void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw SystemFailure(errno);
  shared_ = new (memory) Shared{false, 0};
  child_ = ::fork();
  if (child_ < 0) throw SystemFailure(errno);
  if (child_ > 0) return;
  // Only system calls from here on: the test's other threads may have held any lock at the fork. Nor does it keep
  // their descriptors, such as a pipe's end that a tool reads to its end while the swapping goes on.
  ::close_range(STDERR_FILENO + 1, ~0U, 0);
  std::uint64_t swaps = 0;
  while (!shared_->done.load(std::memory_order_relaxed)) {
    if (::renameat2(AT_FDCWD, one.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE) == 0)
      shared_->swaps.store(++swaps, std::memory_order_relaxed);
  }
  if (swaps % 2 == 1) ::renameat2(AT_FDCWD, one.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
  ::_exit(0);
}

SwappingProcess::~SwappingProcess() {
  if (child_ > 0) stop();
  if (shared_) ::munmap(shared_, sizeof(Shared));
}

std::uint64_t SwappingProcess::stop() {
  shared_->done = true;
  int status = 0;
  ::waitpid(child_, &status, 0);
  child_ = -1;
  return swaps();
}

std::uint64_t SwappingProcess::swaps() const {
  return shared_->swaps.load(std::memory_order_relaxed);
}

}  // namespace grove
