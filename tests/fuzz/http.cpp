#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>

#include "base/text.h"
#include "platform/pending_file.h"
#include "support/test_catalog.h"
#include "support/test_mounts.h"
#include "target.h"
#include "video/live_transcode.h"
#include "video/media_server.h"

namespace grove {
namespace {

using namespace std::chrono_literals;

/// Stands for the session token in an input, which could not guess it.
constexpr std::string_view kTokenMark = "TOKEN";
constexpr auto kPatience = 20s;
constexpr std::size_t kShortHead = 16'384;
/// "000|001|…", so that a part of four bytes or more tells where it was taken from.
const std::string kVideo = [] {
  std::string bytes;
  for (int i = 0; i < 250; ++i) bytes += fmt::format("{:03}|", i);
  return bytes;
}();

/// The real server over a catalog of one video of 1000 bytes, asset 1. A transcode is refused at once, so that no
/// input waits for ffmpeg.
struct OneVideo : TestCatalog {
  OneVideo() {
    write_file_atomically(folder / "clip.mp4", kVideo, Durability::unsynced);
    seed_asset(db, seed_root(db, folder.path()), "clip.mp4", {.media_type = "video"});
  }

  TestMounts mounts;
  MediaServer server{open_read_connection(db.catalog_path(), db.cache_folder()),
                     mounts,
                     {.head_time = kPatience, .transcode = {.permits = 0, .permit_time = 0ms}}};
};

/// Sends the request and the end of input, as a client that has nothing more to say, and answers what comes back.
std::string exchange(std::uint16_t port, std::string_view request) {
  const Descriptor descriptor(system_call([] { return ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0); }));
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  system_call([&] { return ::connect(descriptor.number(), reinterpret_cast<sockaddr*>(&address), sizeof address); });
  // The server may answer and close before it has read all of an oversized head.
  ignoring_failure([&] { descriptor.write_all(request); });
  ::shutdown(descriptor.number(), SHUT_WR);

  const Socket client(Descriptor(::dup(descriptor.number())));
  std::string answer;
  std::array<char, 4096> buffer;
  while (const auto count = client.receive(buffer, deadline_in(kPatience))) {
    if (*count == 0) return answer;
    answer.append(buffer.data(), *count);
  }
  require(false, "a request is answered or dropped in time");
  return answer;
}

/// The first byte of a part whose Content-Range is `range`, if that names `length` bytes of the video.
std::optional<std::uint64_t> first_byte(std::string_view range, std::uint64_t length) {
  const std::string_view prefix = "bytes ", suffix = "/1000";
  if (!range.starts_with(prefix) || !range.ends_with(suffix)) return std::nullopt;
  const auto bounds = split_once(range.substr(prefix.size(), range.size() - prefix.size() - suffix.size()), '-');
  const auto first = bounds ? parse_unsigned(bounds->first) : std::nullopt;
  const auto last = bounds ? parse_unsigned(bounds->second) : std::nullopt;
  if (!first || !last || *first > *last || *last >= kVideo.size() || *last - *first + 1 != length) return std::nullopt;
  return first;
}

/// Every answer is one head and the body that it announces; no header comes from the request but the origin.
void check_answer(std::string_view answer, const RequestHead& request) {
  const std::size_t end_of_head = answer.find("\r\n\r\n");
  require(answer.starts_with("HTTP/1.1 ") && end_of_head != std::string_view::npos, "an answer has a head");
  const std::string_view head = answer.substr(0, end_of_head);
  const std::string_view body = answer.substr(end_of_head + 4);

  std::optional<std::uint64_t> length;
  std::optional<std::string_view> range;
  bool is_chunked = false;
  const auto lines = split(head, "\n");
  for (std::string_view line : std::span(lines).subspan(1)) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    const auto field = split_once(line, ':');
    require(field && line.find('\r') == std::string_view::npos, "a header line is whole");
    if (field->first == "Content-Length") length = parse_unsigned(trim(field->second));
    if (field->first == "Transfer-Encoding") is_chunked = true;
    if (field->first == "Content-Range") range = trim(field->second);
    if (field->first == "Access-Control-Allow-Origin")
      require(request.origin && trim(field->second) == trim(*request.origin), "only the origin is echoed");
  }
  std::optional<std::uint64_t> first = 0;
  if (answer.starts_with("HTTP/1.1 206 ")) first = range ? first_byte(*range, length.value_or(0)) : std::nullopt;
  require(first.has_value(), "a part names the bytes that it holds");
  if (is_chunked) return;
  // A HEAD request that fails gets the whole error, body included.
  const bool is_error = !answer.starts_with("HTTP/1.1 2");
  if (request.method == "HEAD" && !is_error) {
    require(body.empty(), "a HEAD answer has no body");
    return;
  }
  require(length.value_or(0) == body.size(), "the body is as long as its head says");
  if (!is_error && !body.empty()) require(kVideo.substr(*first, body.size()) == body, "a part holds the right bytes");
}

std::string with_token(std::string_view input, const std::string& token) {
  std::string request;
  for (std::size_t at = 0; at < input.size();) {
    const std::size_t mark = input.find(kTokenMark, at);
    request.append(input.substr(at, mark - at));
    if (mark == std::string_view::npos) break;
    request.append(token);
    at = mark + kTokenMark.size();
  }
  return request;
}

}  // namespace

void fuzz(std::string_view input) {
  static const OneVideo library;
  const std::string request = with_token(input, library.server.session_token());
  const std::string answer = exchange(library.server.port(), request);

  // The server cuts a long head where a read ends, so only a short one is sure to be parsed as here.
  const auto head = parse_request_head(request);
  if (!head) {
    require(answer.empty() || request.size() > kShortHead || answer.starts_with("HTTP/1.1 400 Bad Request\r\n"),
            "a head without a target is bad");
    return;
  }
  if (!answer.empty()) check_answer(answer, *head);

  // A transcode is refused above before its command is built, so build it here from the same query.
  const std::string_view target = head->target;
  const std::size_t query = target.find('?');
  static const auto video = std::make_shared<const Descriptor>(Descriptor::open("/dev/null", O_RDONLY));
  if (query != std::string_view::npos)
    live_transcode_command(video, "/dev/null", parse_stream_options(target.substr(query + 1)));
}

}  // namespace grove
