/*
 * Reads the head of a request, picks out what the media server needs, and writes the parts of an
 * answer that its handlers share. The raw bytes come from read_request_head and become a
 * RequestHead in parse_request_head, which keeps only the Range and Origin headers. The origin is
 * then checked whenever an answer is written, errors included.
 */
#include "video/http.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/text.h"

namespace grove {
namespace {

constexpr std::size_t kHeadReadSize = 2048;
constexpr std::size_t kMaxHeadSize = 16'384;

constexpr std::string_view kPageOrigin = "app://localhost";
constexpr std::array<std::string_view, 3> kLoopbackOrigins{"http://localhost", "https://localhost", "http://127.0.0.1"};

bool is_port(std::string_view text) {
  const auto port = text.starts_with('+') ? std::nullopt : parse_unsigned(text);
  return port && *port >= 1 && *port <= std::numeric_limits<std::uint16_t>::max();
}

// A matching beginning is not enough: a longer host name may also begin with "localhost". Only a
// port from 1 to 65535 may follow.
bool is_loopback_origin(std::string_view origin) {
  return std::ranges::any_of(kLoopbackOrigins, [&](std::string_view host) {
    if (!origin.starts_with(host)) return false;
    const std::string_view rest = origin.substr(host.size());
    return rest.empty() || (rest.starts_with(':') && is_port(rest.substr(1)));
  });
}

// Header names match in any case. Of a repeated header the last one counts, and a line without a
// colon is skipped.
void take_header_line(std::string_view line, RequestHead& head) {
  const auto field = split_once(line, ':');
  if (!field) return;
  const std::string name = to_ascii_lower(trim(field->first));
  if (name == "range") head.range = trim(field->second);
  if (name == "origin") head.origin = trim(field->second);
}

}  // namespace

std::optional<std::string> read_request_head(const Socket& client, Deadline deadline) {
  std::string head;
  std::array<char, kHeadReadSize> buffer;
  // The whole head is searched each time, as the blank line may be split between two reads.
  while (head.size() < kMaxHeadSize && head.find("\r\n\r\n") == std::string::npos) {
    const auto count = client.receive(buffer, deadline);
    if (!count) return std::nullopt;
    // The client has closed its side; what has come so far is still returned.
    if (*count == 0) break;
    head.append(buffer.data(), *count);
  }
  if (head.empty()) return std::nullopt;
  return head;
}

std::optional<RequestHead> parse_request_head(std::string_view bytes) {
  const std::string text = to_valid_utf8(bytes);
  const auto lines = split(text, "\n");
  const auto words = split_words(lines.front());
  if (words.size() < 2) return std::nullopt;

  RequestHead head{.method = std::string(words[0]), .target = std::string(words[1])};
  for (const std::string_view line : std::span(lines).subspan(1)) {
    if (line.empty() || line == "\r") break;
    take_header_line(line, head);
  }
  return head;
}

// The result ends its own lines, so it fits between other headers, even when empty. Vary keeps a
// cache from giving one origin's answer to another.
std::string allowed_cors_origin(const std::optional<std::string>& origin) {
  if (!origin) return {};
  const std::string_view name = trim(*origin);
  if (name != kPageOrigin && !is_loopback_origin(name)) return {};
  return fmt::format("Access-Control-Allow-Origin: {}\r\nVary: Origin\r\n", name);
}

void write_http_error(const Socket& client, const HttpError& error, const std::optional<std::string>& origin) {
  const std::string_view reason = error.what();
  client.send(
      fmt::format("HTTP/1.1 {} {}\r\n"
                  "Content-Type: text/plain\r\n"
                  "Content-Length: {}\r\n"
                  "{}"
                  "Connection: close\r\n\r\n"
                  "{}",
                  error.status(), reason, reason.size(), allowed_cors_origin(origin), reason));
}

}  // namespace grove
