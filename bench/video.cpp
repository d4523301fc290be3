// The media server against the bare work: a download against the kernel sending the file to a loopback connection, a
// transcode's start against ffmpeg's own.

#include <fcntl.h>

#include <thread>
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

/// Reads until the peer closes, and checks that the whole file came.
void receive_file(const Socket& socket, std::vector<char>& buffer) {
  std::uint64_t received = 0;
  while (const std::size_t count = socket.receive(buffer, deadline_in(kPatience)).value()) received += count;
  if (received < kFileMebibytes * kMebibyte) fail("The download is incomplete");
}

/// The least that serving the file can cost: one `sendfile` of it to a loopback connection, and the reading.
void send_plainly(const LoopbackListener& listener, const Path& file, std::vector<char>& buffer) {
  std::jthread sender([&] {
    const Socket peer = listener.accept();
    peer.send_file(Descriptor::open_regular_file(file), 0, kFileMebibytes * kMebibyte);
  });
  receive_file(Socket::connect_to_loopback(listener.port()), buffer);
}

void measure_download(const MediaServer& server, AssetId id, const Path& file) {
  std::vector<char> buffer(kReadSize);
  const LoopbackListener listener;
  const double memory_before = peak_memory_mb();
  report_ratio("direct download of 512 MiB / sendfile over loopback", kRuns,
               Timed{[&] { receive_file(request(server, id, "direct"), buffer); }},
               Timed{[&] { send_plainly(listener, file, buffer); }}, 2);
  report_limit("memory gained by the downloads", peak_memory_mb() - memory_before, 8, "MB");
}

/// Each run ends outside the timing, since killing ffmpeg is no part of its start.
void measure_transcode_start(const MediaServer& server, AssetId id, const Path& file) {
  std::vector<char> buffer(kReadSize);
  std::optional<Socket> socket;
  const Command command =
      live_transcode_command(std::make_shared<const Descriptor>(Descriptor::open_regular_file(file)), file, {});
  std::optional<ChildProcess> ffmpeg;
  // Neither run leaves its transcode going beside the other's.
  const auto end_both = [&] {
    while (socket && socket->receive(buffer, deadline_in(kPatience)).value() > 0) {
    }
    socket.reset();
    ffmpeg.reset();
  };
  const auto serve = [&] {
    socket = request(server, id, "transcode");
    for (std::string answer; answer.find("ftyp") == std::string::npos;) {
      const std::size_t count = socket->receive(buffer, deadline_in(kPatience)).value();
      if (count == 0) fail("The transcode is empty");
      answer.append(buffer.data(), count);
    }
  };
  const auto alone = [&] { ffmpeg.emplace(command, Streams{.output = Stream::pipe}).output.read_some(buffer); };
  report_ratio("first bytes of a transcode / ffmpeg alone", kRuns, Timed{serve, end_both}, Timed{alone, end_both}, 1.2);
  end_both();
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
