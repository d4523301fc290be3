// The media server against the bare tools: a download against `cat`, a transcode's start against ffmpeg's own.

#include <fcntl.h>

#include <vector>

#include "media/decode.h"
#include "platform/environment.h"
#include "support/measure.h"
#include "support/test_catalog.h"
#include "support/test_media.h"
#include "support/test_mounts.h"
#include "video/media_server.h"

namespace grove {
namespace {

constexpr int kRuns = 9;
constexpr std::size_t kMebibyte = 1024UL * 1024;
constexpr int kFileMebibytes = 512;
constexpr std::size_t kReadSize = 128UL * 1024;
constexpr std::chrono::minutes kPatience{1};

Path make_large_file(const Path& path) {
  const Descriptor file = Descriptor::open(path, O_WRONLY | O_CREAT);
  const std::string block(kMebibyte, 'v');
  for (int i = 0; i < kFileMebibytes; ++i) file.write_all(block);
  return path;
}

Socket request(const MediaServer& server, AssetId id, std::string_view mode) {
  Socket socket = Socket::connect_to_loopback(server.port());
  socket.send(fmt::format("GET /stream/{}/{}?mode={} HTTP/1.1\r\n\r\n", server.session_token(), id, mode));
  return socket;
}

void measure_download(const MediaServer& server, AssetId id, const Path& file) {
  std::vector<char> buffer(kReadSize);
  const double memory_before = peak_memory_mb();
  const auto download = median_time(kRuns, [&] {
    const Socket socket = request(server, id, "direct");
    std::uint64_t received = 0;
    while (const std::size_t count = socket.receive(buffer, deadline_in(kPatience)).value()) received += count;
    if (received < kFileMebibytes * kMebibyte) fail("The download is incomplete");
  });
  const auto cat = median_time(kRuns, [&] {
    const ChildProcess child({"cat", {file}}, {.output = Stream::pipe});
    while (child.output.read_some(buffer) > 0) {
    }
  });
  report_ratio("direct download of 512 MiB / cat into a pipe", download, cat, 2);
  report_limit("memory gained by the downloads", peak_memory_mb() - memory_before, 8, "MB");
}

/// Each run ends outside the timing, since killing ffmpeg is no part of its start.
void measure_transcode_start(const MediaServer& server, AssetId id, const Path& file) {
  std::vector<char> buffer(kReadSize);
  std::optional<Socket> socket;
  const auto served = median_time(
      kRuns,
      [&] {
        socket = request(server, id, "transcode");
        for (std::string answer; answer.find("ftyp") == std::string::npos;) {
          const std::size_t count = socket->receive(buffer, deadline_in(kPatience)).value();
          if (count == 0) fail("The transcode is empty");
          answer.append(buffer.data(), count);
        }
      },
      [&] {
        while (socket && socket->receive(buffer, deadline_in(kPatience)).value() > 0) {
        }
      });
  socket.reset();

  const Command command = live_transcode_command(file, {});
  std::optional<ChildProcess> ffmpeg;
  const auto alone = median_time(
      kRuns, [&] { ffmpeg.emplace(command, Streams{.output = Stream::pipe}).output.read_some(buffer); },
      [&] { ffmpeg.reset(); });
  report_ratio("first bytes of a transcode / ffmpeg alone", served, alone, 1.2);
}

void run() {
  TestCatalog test;
  const RootId root = seed_root(test.db, test.folder.path());
  const AssetId large = seed_asset(test.db, root, "large.mp4", {.media_type = "video"});
  const AssetId legacy = seed_asset(test.db, root, "legacy.mpg", {.media_type = "video"});
  const TestMounts mounts;
  const MediaServer server(open_read_connection(test.db.catalog_path(), test.db.cache_folder()), mounts);

  measure_download(server, large, make_large_file(test.folder / "large.mp4"));
  measure_transcode_start(
      server, legacy,
      make_video(test.folder / "legacy.mpg", {.width = 720, .height = 576, .seconds = 2, .with_sound = true}));
}

}  // namespace
}  // namespace grove

int main() {
  grove::prepare_process();
  grove::prepare_image_libraries();
  grove::run();
}
