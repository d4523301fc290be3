#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "base/failure.h"
#include "platform/paths.h"

namespace grove {

/// Makes a system call, again if a signal interrupts it, and turns -1 into a `SystemFailure`.
template <class Call>
auto system_call(Call&& call) {
  while (true) {
    const auto result = call();
    if (result != -1) return result;
    if (errno != EINTR) throw SystemFailure(errno);
  }
}

/// Owns an open file, pipe or socket. Every operation fails with a `SystemFailure`.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int number) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  ~Descriptor() { close(); }

  /// Opens with the flags of open(2), and always close-on-exec.
  static Descriptor open(const Path& path, int flags, unsigned mode = 0666);

  /// Opens for reading. Refuses a folder, a device or a FIFO, without waiting for it.
  static Descriptor open_regular_file(const Path& path);

  int number() const { return number_; }
  bool is_open() const { return number_ >= 0; }
  void close();

  std::uint64_t size() const;

  /// Reads what is at hand, waiting for at least a byte. 0 at the end.
  std::size_t read_some(std::span<char> buffer) const;

  /// Fills `buffer` from `offset` on. Answers less than its size only at the end of the file.
  std::size_t read_at(std::uint64_t offset, std::span<char> buffer) const;

  void write_all(std::string_view bytes) const;

  /// Leaves the position of `write_all` where it is.
  void write_at(std::uint64_t offset, std::string_view bytes) const;

  /// Cuts the file to `size` bytes.
  void truncate(std::uint64_t size) const;

  /// Sets the disk to work on what was written, so that a later `sync` waits less. Never fails.
  void start_sync() const;

  /// Waits until what was written is on the disk.
  void sync() const;

 private:
  int number_ = -1;
};

}  // namespace grove
