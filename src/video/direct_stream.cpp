/*
 * Sends a video file to the client byte for byte, whole or as the one range asked for. The range
 * is settled first against the size of the open file, since status and lengths depend on it; then
 * the head goes out, and the bytes after it. A range that cannot be met ends the exchange with 416
 * and the file's size.
 */
#include "video/direct_stream.h"

#include <algorithm>

#include "base/text.h"

namespace grove {
namespace {

constexpr std::string_view kRangeUnit = "bytes=";

struct ByteRange {
  std::uint64_t first = 0;
  std::uint64_t length = 0;
};

std::string_view mime_type(const Path& path) {
  const std::string extension = to_lower(file_extension(path).value_or(""));
  if (extension == "mov") return "video/quicktime";
  return extension == "webm" ? "video/webm" : "video/mp4";
}

// The end of the file, as in "-500": of 2000 bytes, 500 from 1500 on. A count above the size gives
// the whole file; 0 gives none.
std::optional<ByteRange> last_bytes(std::string_view count_text, std::uint64_t size) {
  const std::uint64_t count = std::min(parse_unsigned(count_text).value_or(0), size);
  if (count == 0) return std::nullopt;
  return ByteRange{size - count, count};
}

/// The first of the listed ranges. None when it is malformed or holds no byte of the file.
std::optional<ByteRange> resolve_range(std::string_view list, std::uint64_t size) {
  const std::string_view text = trim(list.substr(0, list.find(',')));
  const auto [first_text, last_text] = split_once(text, '-').value_or(std::pair(text, std::string_view()));
  if (first_text.empty()) return last_bytes(last_text, size);

  const auto first = parse_unsigned(first_text);
  if (!first || *first >= size) return std::nullopt;
  // The size is at least 1 after the check above, so size - 1 cannot wrap round.
  const auto last = last_text.empty() ? size - 1 : parse_unsigned(last_text);
  if (!last || *last < *first) return std::nullopt;
  // Both ends count, and an end beyond the file is cut: "500-9999" of 2000 bytes gives 1999 - 500
  // + 1 = 1500 bytes.
  return ByteRange{*first, std::min(*last, size - 1) - *first + 1};
}

std::string unsatisfiable_range_answer(const RequestHead& request, std::uint64_t size) {
  return fmt::format(
      "HTTP/1.1 416 Range Not Satisfiable\r\n"
      "Content-Range: bytes */{}\r\n"
      "Content-Length: 0\r\n"
      "{}"
      "Connection: close\r\n\r\n",
      size, allowed_cors_origin(request.origin));
}

std::string content_range_line(ByteRange range, std::uint64_t size) {
  return fmt::format("Content-Range: bytes {}-{}/{}\r\n", range.first, range.first + range.length - 1, size);
}

}  // namespace

void stream_file(const Socket& client, const RequestHead& request, const Descriptor& file, const Path& name) {
  const std::uint64_t size = file.size();

  // A range in another unit is ignored: the whole file goes out with 200.
  const bool is_partial = request.range && request.range->starts_with(kRangeUnit);
  const auto range = is_partial ? resolve_range(request.range->substr(kRangeUnit.size()), size) : ByteRange{0, size};
  if (!range) {
    client.send(unsatisfiable_range_answer(request, size));
    return;
  }

  client.send(
      fmt::format("HTTP/1.1 {}\r\n"
                  "Content-Type: {}\r\n"
                  "Accept-Ranges: bytes\r\n"
                  "Content-Length: {}\r\n"
                  "{}"
                  "Cache-Control: no-store\r\n"
                  "Connection: close\r\n"
                  "{}\r\n",
                  is_partial ? "206 Partial Content" : "200 OK", mime_type(name), range->length,
                  allowed_cors_origin(request.origin), is_partial ? content_range_line(*range, size) : ""));
  if (request.method != "HEAD") client.send_file(file, range->first, range->length);
}

}  // namespace grove
