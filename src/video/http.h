#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/socket.h"

// As much of HTTP/1.1 as the media server speaks: one exchange on a connection.

namespace grove {

struct RequestHead {
  std::string method;
  /// As sent: nothing is percent-decoded.
  std::string target;
  std::optional<std::string> range;
  std::optional<std::string> origin;
};

/// The bytes of a request's head; an oversized one is cut. None when it is late, or when the client sent nothing.
std::optional<std::string> read_request_head(const Socket& client, Deadline deadline);

/// None without a request line.
std::optional<RequestHead> parse_request_head(std::string_view bytes);

/// The header lines that let a page of `origin` read an answer. Empty for any but our own page and loopback origins.
std::string allowed_cors_origin(const std::optional<std::string>& origin);

/// Thrown before anything is sent, to have a request answered with an error. The text is the reason.
class HttpError : public Failure {
 public:
  HttpError(int status, const char* reason) : Failure(reason), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

void write_http_error(const Socket& client, const HttpError& error, const std::optional<std::string>& origin);

}  // namespace grove
