#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/descriptor.h"

// Blocking TCP on 127.0.0.1. Everything fails with a `SystemFailure` unless it says otherwise.

namespace grove {

using Deadline = std::chrono::steady_clock::time_point;

inline Deadline deadline_in(std::chrono::milliseconds patience) {
  return std::chrono::steady_clock::now() + patience;
}

/// One end of a connection, for one thread at a time.
class Socket {
 public:
  explicit Socket(Descriptor descriptor) : descriptor_(std::move(descriptor)) {}

  static Socket connect_to_loopback(std::uint16_t port);

  /// Reads what is at hand. 0 when the peer has closed its side or is gone, none when nothing came in time.
  std::optional<std::size_t> receive(std::span<char> buffer, Deadline deadline) const;

  /// Waits for as long as the peer does not read.
  void send(std::string_view bytes) const;

  /// Fails with ETIMEDOUT when the peer takes nothing for as long as `patience`.
  void send(std::string_view bytes, std::chrono::milliseconds patience) const;

  /// Sends a stretch of a file without passing it through our memory. Stops early at the file's end.
  void send_file(const Descriptor& file, std::uint64_t offset, std::uint64_t length) const;

  /// Waits until `source` can be read. False when the deadline passes, or the connection breaks, before that.
  bool wait_for_data_to_send(const Descriptor& source, Deadline deadline) const;

  /// Tells the peer that all is sent, and discards what it still says until it closes too. Closing with unread input
  /// would reset the connection, and with it drop the end of our answer. Never fails.
  void finish(Deadline deadline) const;

  /// Ends every wait on this connection, now and later. Any thread; never fails.
  void interrupt() const;

 private:
  Descriptor descriptor_;
};

/// Listens on a port that the system chooses. No other machine can reach it.
class LoopbackListener {
 public:
  LoopbackListener();

  std::uint16_t port() const { return port_; }

  /// Waits for the next connection.
  Socket accept() const;

  /// Makes `accept` fail, now and later. Any thread; never fails.
  void interrupt() const;

 private:
  Descriptor descriptor_;
  std::uint16_t port_ = 0;
};

}  // namespace grove
