/*
 * Puts TCP over the loopback address on top of plain descriptors. The listener hands out a socket
 * for each connection it accepts, and `connect_to_loopback` makes the other end. Waits with a
 * deadline poll first and touch the data only once the descriptor is ready. An orderly end is to
 * send everything, call `finish` and then destroy the socket, while `interrupt` shuts both
 * directions down to wake a waiting thread.
 */
#include "platform/socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/sendfile.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>

namespace grove {
namespace {

Descriptor new_tcp_socket() {
  return Descriptor(system_call([] { return ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0); }));
}

sockaddr_in loopback_address(std::uint16_t port) {
  return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

sockaddr* as_generic(sockaddr_in& address) {
  return reinterpret_cast<sockaddr*>(&address);
}

/// False when the deadline passes first.
bool poll_until(std::span<pollfd> watched, Deadline deadline) {
  // The time left is rounded up: 0.4 ms become 1 ms, where rounding down would give 0 and end the
  // wait early. Once the deadline is a full millisecond past, the answer is 0 without a poll, even
  // if data is at hand.
  return 0 < system_call([&] {
           const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Deadline::clock::now()).count();
           return left < 0 ? 0 : ::poll(watched.data(), watched.size(), static_cast<int>(left));
         });
}

}  // namespace

Socket Socket::connect_to_loopback(std::uint16_t port) {
  Descriptor descriptor = new_tcp_socket();
  sockaddr_in address = loopback_address(port);
  system_call([&] { return ::connect(descriptor.number(), as_generic(address), sizeof address); });
  return Socket(std::move(descriptor));
}

std::optional<std::size_t> Socket::receive(std::span<char> buffer, Deadline deadline) const {
  std::array<pollfd, 1> watched{{{descriptor_.number(), POLLIN}}};
  if (!poll_until(watched, deadline)) return std::nullopt;
  // A failed read, such as on a reset connection, counts as 0 like an orderly close.
  return ignoring_failure([&] { return descriptor_.read_some(buffer); }).value_or(0);
}

void Socket::send(std::string_view bytes) const {
  descriptor_.write_all(bytes);
}

void Socket::send(std::string_view bytes, std::chrono::milliseconds patience) const {
  while (!bytes.empty()) {
    std::array<pollfd, 1> watched{{{descriptor_.number(), POLLOUT}}};
    // Each round gets a new deadline, so `patience` limits one stall and not the whole transfer.
    if (!poll_until(watched, deadline_in(patience))) throw SystemFailure(ETIMEDOUT);
    // Without waiting, since a blocking send would wait until all of it is taken.
    const auto sent = ::send(descriptor_.number(), bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent < 0 && errno != EAGAIN && errno != EINTR) throw SystemFailure(errno);
    // After EAGAIN or EINTR `sent` is -1, which removes nothing, and the loop polls again.
    bytes.remove_prefix(std::max<ssize_t>(sent, 0));
  }
}

void Socket::send_file(const Descriptor& file, std::uint64_t offset, std::uint64_t length) const {
  auto position = static_cast<off_t>(offset);
  while (length > 0) {
    // The call itself moves `position` on by what it sent, so only `length` is counted here.
    const auto sent = system_call([&] { return ::sendfile(descriptor_.number(), file.number(), &position, length); });
    if (sent == 0) return;
    length -= sent;
  }
}

bool Socket::wait_for_data_to_send(const Descriptor& source, Deadline deadline) const {
  // A broken connection is reported unasked. One whose peer has only stopped talking is not, and still wants the data.
  std::array<pollfd, 2> watched{{{source.number(), POLLIN}, {descriptor_.number(), 0}}};
  return poll_until(watched, deadline) && watched[1].revents == 0;
}

void Socket::finish(Deadline deadline) const {
  ::shutdown(descriptor_.number(), SHUT_WR);
  std::array<char, 4096> unwanted;
  // One deadline covers the whole loop, so a peer that keeps talking cannot prolong it.
  ignoring_failure([&] {
    while (receive(unwanted, deadline).value_or(0) > 0) {
    }
  });
}

void Socket::interrupt() const {
  ::shutdown(descriptor_.number(), SHUT_RDWR);
}

LoopbackListener::LoopbackListener() : descriptor_(new_tcp_socket()) {
  const int number = descriptor_.number();
  // Accepted connections inherit this. The last small piece of an answer must not wait for an acknowledgement.
  const int enabled = 1;
  system_call([&] { return ::setsockopt(number, IPPROTO_TCP, TCP_NODELAY, &enabled, sizeof enabled); });

  // Port 0 lets the system choose, and `getsockname` then overwrites `address` with the port it
  // took.
  sockaddr_in address = loopback_address(0);
  socklen_t size = sizeof address;
  system_call([&] { return ::bind(number, as_generic(address), size); });
  system_call([&] { return ::listen(number, SOMAXCONN); });
  system_call([&] { return ::getsockname(number, as_generic(address), &size); });
  port_ = ntohs(address.sin_port);
}

Socket LoopbackListener::accept() const {
  return Socket(
      Descriptor(system_call([&] { return ::accept4(descriptor_.number(), nullptr, nullptr, SOCK_CLOEXEC); })));
}

void LoopbackListener::interrupt() const {
  ::shutdown(descriptor_.number(), SHUT_RDWR);
}

}  // namespace grove
