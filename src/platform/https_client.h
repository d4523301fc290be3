#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace grove {

/// What a server says before the body.
struct ResponseHead {
  int status = 0;
  /// Empty when there is none.
  std::string content_type;
  std::optional<std::uint64_t> content_length;
};

/// A status with its standard reason phrase: "404 Not Found".
std::string describe_http_status(int status);

/// Fetches one address after another, on one thread. It speaks nothing but verified HTTPS, also after a redirect, and
/// trusts the system's certificates or those in `$SSL_CERT_FILE`. Whatever waits fails once `stop` is requested.
class HttpsClient {
 public:
  explicit HttpsClient(std::stop_token stop);
  HttpsClient(HttpsClient&&) noexcept;
  ~HttpsClient();

  /// Sends a GET request, in place of the one before, and waits for the response. Any status is an answer.
  ResponseHead get(const std::string& url);

  /// The next piece of the body; empty at its end. A body that falls short of its announced length simply ends.
  std::string read();

 private:
  struct Transfer;
  std::unique_ptr<Transfer> transfer_;
};

}  // namespace grove
