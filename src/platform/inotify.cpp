/*
 * Wraps an inotify queue together with an eventfd, so that one `poll` in `read` waits for file
 * events and for `interrupt` alike.
 */
#include "platform/inotify.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>

#include <array>
#include <cstring>

namespace grove {
namespace {

// One event takes at most 272 bytes, a header of 16 and a name of 256, so at least 120 fit.
constexpr std::size_t kReadBytes = 32 * 1024;

}  // namespace

Inotify::Inotify()
    : queue_(system_call([] { return ::inotify_init1(IN_CLOEXEC); })),
      interruption_(system_call([] { return ::eventfd(0, EFD_CLOEXEC); })) {}

int Inotify::add_watch(const Path& folder, std::uint32_t mask) const {
  return system_call([&] { return ::inotify_add_watch(queue_.number(), folder.c_str(), mask); });
}

void Inotify::remove_watch(int watch) const {
  ::inotify_rm_watch(queue_.number(), watch);
}

std::vector<Inotify::Event> Inotify::read(std::optional<std::chrono::milliseconds> patience) const {
  std::array<pollfd, 2> waits{{{queue_.number(), POLLIN, 0}, {interruption_.number(), POLLIN, 0}}};
  system_call([&] { return ::poll(waits.data(), waits.size(), patience ? static_cast<int>(patience->count()) : -1); });
  // The queue is a blocking one: reading it after a timeout or a mere interruption would hang.
  if (waits[0].revents == 0) return {};

  std::array<char, kReadBytes> buffer;
  const std::size_t filled = queue_.read_some(buffer);
  std::vector<Event> events;
  for (std::size_t at = 0; at < filled;) {
    inotify_event header;
    std::memcpy(&header, &buffer[at], sizeof header);
    at += sizeof header;
    // The name is padded with zero bytes, which `len` counts; the string ends at the first.
    events.push_back({header.wd, header.mask, header.cookie, header.len > 0 ? &buffer[at] : ""});
    at += header.len;
  }
  return events;
}

// Nothing reads the counter back, so it stays above zero and `poll` keeps returning at once.
void Inotify::interrupt() const {
  ::eventfd_write(interruption_.number(), 1);
}

}  // namespace grove
