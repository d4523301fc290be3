#include "video/media_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <iostream>

#include "base/text.h"
#include "db/asset_paths.h"
#include "media/ffmpeg.h"
#include "support/swapping_process.h"
#include "support/test_catalog.h"
#include "support/test_media.h"
#include "support/test_mounts.h"
#include "video/encoders.h"
#include "video/playback_info.h"
#include "video/video_filter.h"

namespace grove {
namespace {

using namespace std::chrono_literals;
using testing::EndsWith;
using testing::Not;

constexpr std::chrono::milliseconds kPatience = 2min;
constexpr MediaServerLimits kPatientLimits{kPatience, {.permit_time = kPatience, .silence_time = kPatience}};
constexpr std::string_view kTranscodeHead =
    "HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nTransfer-Encoding: chunked\r\nCache-Control: no-store\r\n"
    "Connection: close\r\n\r\n";

/// Reads until the server closes or, if given, until `marker` has arrived.
std::string receive(const Socket& socket, std::string_view marker = {}) {
  std::string answer;
  std::array<char, 4096> buffer;
  while (marker.empty() || answer.find(marker) == std::string::npos) {
    const std::size_t count = socket.receive(buffer, deadline_in(kPatience)).value();
    if (count == 0) break;
    answer.append(buffer.data(), count);
  }
  return answer;
}

std::string body_of(const std::string& answer) {
  return answer.substr(answer.find("\r\n\r\n") + 4);
}

std::string join_chunks(std::string body) {
  std::string bytes;
  for (std::size_t digits = 0; const std::size_t size = std::stoul(body, &digits, 16);) {
    bytes += body.substr(digits + 2, size);
    body.erase(0, digits + 2 + size + 2);
  }
  return bytes;
}

class MediaServerTest : public testing::Test, public TestCatalog {
 protected:
  // The encoder is chosen once a process, and that must be of the real ffmpeg.
  static void SetUpTestSuite() { h264_encode_args({}); }

  void start(const MediaServerLimits& limits = kPatientLimits) {
    server.emplace(open_read_connection(db.catalog_path(), db.cache_folder()), mounts, limits);
  }

  /// Catalogues `file` as H.264, and answers its path on the server.
  std::string target_of(const Path& file) {
    const AssetId id = seed_asset(db, root, file.filename(), {.media_type = "video"});
    db.execute("UPDATE media_meta SET video_codec = 'h264' WHERE asset_id = ?1", {id});
    return fmt::format("/stream/{}/{}", server->session_token(), id);
  }

  Socket send(std::string_view bytes) const {
    Socket socket = Socket::connect_to_loopback(server->port());
    socket.send(bytes);
    return socket;
  }

  Socket request(std::string_view method, std::string_view target, std::string_view headers = {}) const {
    return send(fmt::format("{} {} HTTP/1.1\r\n{}\r\n", method, target, headers));
  }

  std::string get(std::string_view target, std::string_view headers = {}) const {
    return receive(request("GET", target, headers));
  }

  RootId root = seed_root(db, folder.path());
  TestMounts mounts;
  std::optional<StandInTool> ffmpeg;
  std::optional<MediaServer> server;
};

TEST_F(MediaServerTest, ListensOnLoopbackWithANewTokenEachRun) {
  start();
  const std::string first_token = server->session_token();
  start();
  EXPECT_THAT(server->session_token(), testing::AllOf(testing::MatchesRegex("[0-9a-f]{32}"), Not(first_token)));
  EXPECT_THAT(read_file("/proc/self/net/tcp"), HasSubstr(fmt::format("0100007F:{:04X} 00000000:0000", server->port())));
}

TEST_F(MediaServerTest, WritesTheExactHeads) {
  start();
  const std::string clip = target_of(make_file(folder / "clip.MOV", "0123456789"));
  const std::string origin = "origin: app://localhost\r\n";
  const std::string cors = "Access-Control-Allow-Origin: app://localhost\r\nVary: Origin\r\n";

  EXPECT_EQ(get("//" + clip),
            "HTTP/1.1 200 OK\r\nContent-Type: video/quicktime\r\nAccept-Ranges: bytes\r\nContent-Length: 10\r\n"
            "Cache-Control: no-store\r\nConnection: close\r\n\r\n0123456789");
  EXPECT_EQ(receive(request("HEAD", clip, origin + "Range: bytes=0-0\r\nRANGE :  bytes=2-4 \r\n")),
            "HTTP/1.1 206 Partial Content\r\nContent-Type: video/quicktime\r\nAccept-Ranges: bytes\r\n"
            "Content-Length: 3\r\n" +
                cors + "Cache-Control: no-store\r\nConnection: close\r\nContent-Range: bytes 2-4/10\r\n\r\n");
  EXPECT_EQ(get(target_of(make_file(folder / "empty.mp4")), origin + "Range: bytes=-1\r\n"),
            "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */0\r\nContent-Length: 0\r\n" + cors +
                "Connection: close\r\n\r\n");
  EXPECT_EQ(receive(request("OPTIONS", "*", origin)),
            "HTTP/1.1 204 No Content\r\n" + cors +
                "Access-Control-Allow-Methods: GET, HEAD, OPTIONS\r\nAccess-Control-Allow-Headers: Range\r\n"
                "Connection: close\r\n\r\n");
  EXPECT_EQ(get("/", origin), "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 9\r\n" + cors +
                                  "Connection: close\r\n\r\nNot Found");
}

TEST_F(MediaServerTest, ServesOnlyTheFileInsideItsRootOnItsOwnDisk) {
  start();
  const TemporaryFolder elsewhere;
  const std::string clip = target_of(make_file(folder / "clip.mp4", "0123456789"));
  remove_file(folder / "clip.mp4");
  std::filesystem::create_symlink(make_file(elsewhere / "secret.mp4", "not yours"), folder / "clip.mp4");
  EXPECT_THAT(get(clip), StartsWith("HTTP/1.1 403 Forbidden\r\n"));

  const std::string other = target_of(make_file(folder / "other.mp4", "0123456789"));
  mounts.mount({.mount_path = folder.path(), .uuid = "another disk"});
  EXPECT_THAT(get(other), StartsWith("HTTP/1.1 404 File Offline\r\n"));
}

TEST_F(MediaServerTest, ServesNoOtherFileInTheVideosPlaceNorOneOutsideWhileAFolderIsSwapped) {
  constexpr int kRequests = 40;
  constexpr std::uint64_t kSwaps = 100'000;
  constexpr std::string_view kKey = "-----BEGIN OPENSSH PRIVATE KEY-----";
  start();
  const auto catalogued = [&](const std::string& rel_path) {
    const AssetId id = seed_asset(db, root, rel_path, {.media_type = "video"});
    db.execute("UPDATE media_meta SET video_codec = 'h264' WHERE asset_id = ?1", {id});
    store_file_identity(db, id, file_status(folder / rel_path).identity);
    return fmt::format("/stream/{}/{}", server->session_token(), id);
  };
  // A hard link to a file that is not the video, put in its place after the scan. The key is made first, or it might
  // take the freed inode of the video and so be the catalogued file.
  make_file(folder / "clip.mp4", "0123456789");
  const std::string clip = catalogued("clip.mp4");
  const Path key = make_file(folder / ".keys/id", kKey);
  remove_file(folder / "clip.mp4");
  std::filesystem::create_hard_link(key, folder / "clip.mp4");
  EXPECT_THAT(get(clip), StartsWith("HTTP/1.1 403 Forbidden\r\n"));

  const TemporaryFolder elsewhere;
  make_file(folder / "trip/clip.mp4", "0123456789");
  const std::string trip_clip = catalogued("trip/clip.mp4");
  make_file(elsewhere / "clip.mp4", kKey);
  std::filesystem::create_directory_symlink(elsewhere.path(), folder / "link");
  SwappingProcess swapper(folder / "trip", folder / "link");
  int requests = 0;
  int served = 0;
  // At least so many, and on until the swapper has had its chance.
  for (; requests < kRequests || swapper.swaps() < kSwaps; ++requests) {
    const std::string answer = get(trip_clip);
    ASSERT_THAT(answer, Not(HasSubstr(kKey)));
    served += answer.ends_with("\r\n\r\n0123456789") ? 1 : 0;
  }
  const std::uint64_t swaps = swapper.stop();
  EXPECT_EQ(body_of(get(trip_clip)), "0123456789");
  std::cout << swaps << " swaps during " << requests << " requests, of which " << served << " were served\n";
}

TEST_F(MediaServerTest, ServesRanges) {
  start();
  const std::string clip = target_of(make_file(folder / "clip.mp4", "0123456789"));
  const std::array<const char*, 3> cases[] = {
      {"bytes=1-3", "206", "123"},
      {"bytes=7-500", "206", "789"},
      {"bytes=-2", "206", "89"},
      {"bytes=-50", "206", "0123456789"},
      {"bytes=+8-", "206", "89"},
      {"bytes=5", "206", "56789"},
      {"bytes=0-1,4-5", "206", "01"},
      {"bytes=9-18446744073709551615", "206", "9"},
      {"bytes=10-", "416", ""},
      {"bytes=4-2", "416", ""},
      {"bytes=-0", "416", ""},
      {"bytes=abc-", "416", ""},
      {"bytes=1 - 2", "416", ""},
      {"bytes=", "416", ""},
      {"Bytes=0-1", "200", "0123456789"},
      {"items=0-1", "200", "0123456789"},
  };
  for (const auto& [range, status, body] : cases) {
    const std::string answer = get(clip, fmt::format("Range: {}\r\n", range));
    EXPECT_EQ(answer.substr(9, 3), status) << range;
    EXPECT_EQ(body_of(answer), body) << range;
  }
}

TEST_F(MediaServerTest, ServesBeyondFourGibibytesAndOutlivesClientsThatVanish) {
  start();
  const Descriptor file = Descriptor::open(make_file(folder / "huge.mp4"), O_WRONLY);
  ASSERT_EQ(::pwrite(file.number(), "end", 3, 5'000'000'000), 3);
  const std::string huge = target_of(folder / "huge.mp4");

  EXPECT_THAT(receive(request("GET", huge), "\r\n\r\n"), HasSubstr("Content-Length: 5000000003\r\n"));
  EXPECT_THAT(get(huge, "Range: bytes=5000000000-\r\n"), EndsWith("5000000000-5000000002/5000000003\r\n\r\nend"));

  // Closing must not wait for one that has stopped reading, nor for one that never spoke.
  const Socket stalled = request("GET", huge);
  const Socket silent = send("");
  receive(stalled, "\r\n\r\n");
  server.reset();
}

TEST_F(MediaServerTest, RefusesWhatItMustNotServe) {
  start();
  const std::string clip = target_of(make_file(folder / "clip.mp4", "secret"));
  const std::string stream = "/stream/" + server->session_token();
  const std::pair<std::string, const char*> cases[] = {
      {"GET", "400 Bad Request"},
      {"\xff\xfe", "400 Bad Request"},
      {"POST " + clip, "405 Method Not Allowed"},
      {"get " + clip, "405 Method Not Allowed"},
      {"GET " + clip + "/", "404 Not Found"},
      {"GET " + stream, "404 Not Found"},
      {"GET /stream//1", "403 Forbidden"},
      {"GET /stream/" + std::string(32, '0') + "/1", "403 Forbidden"},
      {"GET " + stream + "0/99", "403 Forbidden"},
      {"GET " + stream + "/4x2", "400 Invalid Asset ID"},
      {"GET " + stream + "/-5", "404 Asset Not Found"},
      {"HEAD " + target_of(folder / "deleted.mp4"), "404 File Offline"},
  };
  for (const auto& [line, status] : cases)
    EXPECT_THAT(receive(send(line + "\r\n\r\n")), StartsWith(fmt::format("HTTP/1.1 {}\r\n", status))) << line;

  db.execute("UPDATE volumes SET is_online = 0");
  EXPECT_EQ(body_of(get(clip)), "File Offline");
}

TEST_F(MediaServerTest, CutsAnOversizedHeadAndDropsALateOne) {
  start();
  const std::string clip = target_of(make_file(folder / "clip.mp4", "whole"));
  const Socket silent = send("");
  EXPECT_EQ(body_of(get(clip, "Cookie: " + std::string(20'000, 'x') + "\r\nRange: bytes=0-0\r\n")), "whole");

  start({.head_time = 20ms});
  EXPECT_EQ(receive(send("")), "");
  EXPECT_EQ(receive(send("OPTIONS * HTTP/1.1\r\n")), "");
}

TEST(MediaServerCors, AllowsOnlyThePageAndLoopbackOrigins) {
  for (const char* origin : {"http://localhost", "https://localhost:080", "http://127.0.0.1:65535"})
    EXPECT_THAT(allowed_cors_origin(fmt::format(" {} ", origin)), HasSubstr(fmt::format(": {}\r\n", origin)));
  for (const char* origin :
       {"http://localhost:0", "http://localhost:65536", "http://localhost:+80",
        "http://localhost:", "https://127.0.0.1", "http://localhost.example.com", "http://localhost:1\nX: y", "null"})
    EXPECT_EQ(allowed_cors_origin(origin), "") << origin;
}

TEST(MediaServerChoice, ServesDirectlyOnlyWhatTheWebViewPlaysAndNobodyWantsChanged) {
  const auto plays = [](const char* name, std::optional<std::string> video, std::optional<std::string> audio = {}) {
    return is_direct_compatible({.item = {.abs_path = name}, .video_codec = video, .audio_codec = audio});
  };
  EXPECT_TRUE(plays("/CLIP.tar.MP4", "H264", "AAC") && plays("/a.webm", "vp9", "") && plays("/a.mov", "av1"));
  EXPECT_FALSE(plays("/a.mp4", "hevc") || plays("/a.mp4", {}) || plays("/a.mp4", "h264", "ac3") ||
               plays("/a.mkv", "h264") || plays("/.mp4", "h264"));
  EXPECT_FALSE(is_direct_compatible({.item = {.abs_path = "/a.mp4"}, .video_codec = "h264", .is_interlaced = true}));

  for (const char* query : {"", "mode", "deint=off&start=5", "mode=x&mode=auto"})
    EXPECT_TRUE(is_served_directly(parse_stream_options(query), true)) << query;
  for (const char* query : {"mode=", "mode=Direct", "deint=on", "aspect=16:9"})
    EXPECT_FALSE(is_served_directly(parse_stream_options(query), true)) << query;
  EXPECT_FALSE(is_served_directly({}, false));
  EXPECT_TRUE(is_served_directly(parse_stream_options("mode=direct&deint=on"), false));
}

TEST(LiveTranscodeCommand, SeeksAndFiltersAsTheQuerySays) {
  const auto video = std::make_shared<const Descriptor>(Descriptor::open("/dev/null", O_RDONLY));
  const auto line = [&](const char* query) {
    return join(live_transcode_command(video, "/dev/null", parse_stream_options(query)).arguments, " ");
  };
  for (const char* query : {"start=0.05", "start=-3", "start=abc", "start=inf", "start=nan"})
    EXPECT_THAT(line(query), Not(HasSubstr("-ss"))) << query;
  EXPECT_THAT(line("start=1234.5678"),
              testing::ContainsRegex(fmt::format("-ss 1234.568 .*-i /dev/fd/{}", video->number())));
  EXPECT_THAT(line(""), HasSubstr("-vf bwdif=mode=0:parity=-1:deint=1,scale='trunc(iw*sar/2)*2'"));
  EXPECT_THAT(line("deint=bob_50p&aspect=4:3"),
              HasSubstr("-vf bwdif=mode=1:parity=-1:deint=0,scale='trunc(max(iw,ih*4/3)"));
  EXPECT_THAT(line("deint=ON,movie&aspect=x,movie"), HasSubstr("-vf " + build_video_filter("off", "auto") + " -c:v"));
}

TEST_F(MediaServerTest, TranscodesALegacyVideo) {
  start();
  const std::string clip = target_of(make_video(folder / "old.avi", {.with_sound = true}));
  const std::string answer = get(clip + "?start=0.2&deint=on&aspect=16:9");
  ASSERT_THAT(answer, testing::AllOf(StartsWith(kTranscodeHead), EndsWith("\r\n0\r\n\r\n")));

  auto probe = FfmpegCommand::ffprobe().add({"-show_entries", "stream=codec_name,width,height", "-of", "csv=p=0"});
  probe.input(make_file(folder / "received.mp4", join_chunks(body_of(answer))));
  EXPECT_EQ(run_process(probe.command(), kNoTimeLimit).standard_output, "h264,84,48\naac\n");
}

TEST_F(MediaServerTest, RunsFourTranscodesAtOnceAndEndsThoseThatNobodyReads) {
  ffmpeg.emplace("ffmpeg", R"(echo "<$$>"; while sleep 0.05; do echo more; done)");
  start({kPatience, {.permit_time = 20ms, .silence_time = kPatience}});
  const std::string clip = target_of(make_file(folder / "old.avi"));

  std::vector<Socket> viewers;
  pid_t last_ffmpeg = 0;
  for (int i = 0; i < 4; ++i) {
    const std::string begun = receive(viewers.emplace_back(request("GET", clip)), ">");
    last_ffmpeg = std::stoi(begun.substr(begun.find('<') + 1));
  }
  EXPECT_THAT(get(clip), StartsWith("HTTP/1.1 503 Too Many Active Streams\r\n"));
  EXPECT_EQ(receive(request("HEAD", clip)), kTranscodeHead);
  EXPECT_THAT(get(clip + "?mode=direct"), StartsWith("HTTP/1.1 200 OK"));

  viewers.pop_back();
  wait_until([&] { return ::kill(last_ffmpeg, 0) != 0; });
  wait_until([&] { return receive(request("GET", clip), "\r\n\r\n").starts_with(kTranscodeHead); });
}

TEST_F(MediaServerTest, GivesUpASilentTranscodeWithoutTheLastChunkAndLetsTheNextOneIn) {
  ffmpeg.emplace("ffmpeg", "sleep 600");
  start({kPatience, {.permits = 1, .permit_time = kPatience, .silence_time = 50ms}});
  const std::string clip = target_of(make_file(folder / "old.avi"));
  const Socket first = request("GET", clip);
  EXPECT_EQ(get(clip), kTranscodeHead);
  EXPECT_EQ(receive(first), kTranscodeHead);
}

TEST_F(MediaServerTest, ATranscodeWhoseClientTakesNothingGivesItsPermitBack) {
  ffmpeg.emplace("ffmpeg", "while :; do head -c 65536 /dev/zero; done");
  start({kPatience, {.permits = 1, .permit_time = kPatience, .silence_time = kPatience, .stall_time = 50ms}});
  const std::string clip = target_of(make_file(folder / "old.avi"));
  const Socket never_reads = request("GET", clip);
  EXPECT_THAT(receive(request("GET", clip), "\r\n\r\n"), StartsWith(std::string(kTranscodeHead)));
}

TEST_F(MediaServerTest, SaysWhenFfmpegIsMissing) {
  const ScopedVariable no_tools("PATH", folder.path());
  start();
  EXPECT_THAT(get(target_of(make_file(folder / "old.avi"))), StartsWith("HTTP/1.1 500 FFmpeg Spawn Failed\r\n"));
  server.reset();
}

}  // namespace
}  // namespace grove
