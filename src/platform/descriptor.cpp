/*
 * Wraps the Linux file calls around one owned number, which is -1 while nothing is open. They run
 * through `system_call`, which repeats interrupted calls and throws on errors; only `close` and
 * `start_sync` drop their results. `read_some` and `write_all` advance the file's position, while
 * the calls that take an offset leave it alone.
 */
#include "platform/descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace grove {
namespace {

struct stat status_of(int number) {
  struct stat status{};
  system_call([&] { return ::fstat(number, &status); });
  return status;
}

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  // The old number goes to `other` and is closed at once, not when `other` is destroyed.
  std::swap(number_, other.number_);
  other.close();
  return *this;
}

Descriptor Descriptor::open(const Path& path, int flags, unsigned mode) {
  // The system would stop reading the name at the NUL, and open another file.
  if (path.native().find('\0') != std::string::npos) throw SystemFailure(EINVAL);
  return Descriptor(system_call([&] { return ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode); }));
}

Descriptor Descriptor::open_regular_file(const Path& path) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer. The type is then asked of the open
  // file, since the path may lead elsewhere by now.
  Descriptor file = open(path, O_RDONLY | O_NONBLOCK);
  const mode_t mode = status_of(file.number_).st_mode;
  if (!S_ISREG(mode)) throw SystemFailure(S_ISDIR(mode) ? EISDIR : EINVAL);
  return file;
}

void Descriptor::close() {
  if (is_open()) ::close(std::exchange(number_, -1));
}

std::uint64_t Descriptor::size() const {
  return status_of(number_).st_size;
}

std::size_t Descriptor::read_some(std::span<char> buffer) const {
  return system_call([&] { return ::read(number_, buffer.data(), buffer.size()); });
}

std::size_t Descriptor::read_at(std::uint64_t offset, std::span<char> buffer) const {
  std::size_t filled = 0;
  // One read may bring less than asked. Of a 10-byte file, 8 bytes from offset 4 bring 6; the next
  // read, at 10, brings 0 and ends the loop.
  while (filled < buffer.size()) {
    const std::span<char> rest = buffer.subspan(filled);
    const auto count =
        system_call([&] { return ::pread(number_, rest.data(), rest.size(), static_cast<off_t>(offset + filled)); });
    if (count == 0) break;
    filled += count;
  }
  return filled;
}

void Descriptor::write_all(std::string_view bytes) const {
  while (!bytes.empty()) bytes.remove_prefix(system_call([&] { return ::write(number_, bytes.data(), bytes.size()); }));
}

void Descriptor::write_at(std::uint64_t offset, std::string_view bytes) const {
  while (!bytes.empty()) {
    const auto count = static_cast<std::size_t>(
        system_call([&] { return ::pwrite(number_, bytes.data(), bytes.size(), static_cast<off_t>(offset)); }));
    bytes.remove_prefix(count);
    offset += count;
  }
}

void Descriptor::truncate(std::uint64_t size) const {
  // A size beyond the end lengthens the file with zero bytes.
  system_call([&] { return ::ftruncate(number_, static_cast<off_t>(size)); });
}

void Descriptor::start_sync() const {
  ::sync_file_range(number_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void Descriptor::sync() const {
  // Some network file systems have nothing to sync, and say so with EINVAL.
  system_call([&] { return ::fsync(number_) == 0 || errno == EINVAL ? 0 : -1; });
}

}  // namespace grove
