/*
 * Builds ffmpeg and ffprobe commands and runs them to the end, under watch or as a feed. Where a
 * real run could not be timed or would not fail on demand, StandInTool puts a shell script in the
 * tool's place, for as long as the object lives. The remaining tests use the real tools on tiny
 * videos, and check exit codes, progress, the wording of complaints and whether a video can be
 * played.
 */
#include "media/ffmpeg.h"

#include <sys/stat.h>

#include "platform/pending_file.h"
#include "support/test_media.h"

namespace grove {
namespace {

int probe_exit_code(const Path& file) {
  return run_process(FfmpegCommand::ffprobe().input(file).command(), kNoTimeLimit).exit_code;
}

TEST(Ffmpeg, ReadsAnyNameButNoPlaylistThatPosesAsVideo) {
  const TemporaryFolder folder;
  const Path video = make_video(folder / "a.mp4");
  // The names below have to be relative to be misread, since a leading dash or a protocol such as
  // concat: counts at the start of an argument. The former folder is restored before the temporary
  // one goes away.
  const Path former = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  for (const char* name : {"-i.mp4", "concat:a.mp4|b.mp4", "100%d\n\\.mp4"})
    EXPECT_EQ(probe_exit_code(make_file(folder / name, read_file(video)).filename()), 0) << name;
  std::filesystem::current_path(former);

  // The list names a video that does exist, so a refusal cannot come from a missing file.
  EXPECT_NE(probe_exit_code(make_file(folder / "x.avi", "ffconcat version 1.0\nfile a.mp4\n")), 0);
  // Opening a pipe that nobody writes to would wait without end, so it has to be refused before
  // ffprobe starts.
  ASSERT_EQ(mkfifo((folder / "pipe.mp4").c_str(), 0600), 0);
  EXPECT_THROW(probe_exit_code(folder / "pipe.mp4"), Failure);
}

TEST(Ffmpeg, JoinsOurOwnListIntoAPendingFileAndReportsProgress) {
  const TemporaryFolder folder;
  const std::string line = "file '" + make_video(folder / "part.mp4", {.seconds = 1}).string() + "'\n";
  const PendingFile joined(folder / "joined.mp4");
  // The same part of one second is listed twice, so the last progress report should be near 2
  // seconds.
  auto command = FfmpegCommand::ffmpeg().concat_input(make_file(folder / "list.txt", line + line));
  command.add({"-c", "copy", "-movflags", "+faststart", "-progress", "pipe:1"}).output(joined.path(), "mp4");

  double written = 0;
  const auto output = run_ffmpeg_watched(command, {.on_progress = [&](double seconds) { written = seconds; }});

  EXPECT_EQ(output.value().exit_code, 0) << output->standard_error;
  EXPECT_NEAR(written, 2, 0.2);
  EXPECT_TRUE(is_playable_video(joined.path()));
}

TEST(Ffmpeg, ACancelEndsARunThatWouldNeverEnd) {
  // The number arrives in two pieces, 15 and then 00000 with the line's end. Whole, it is
  // 1,500,000 µs or 1.5 s; a reader that did not wait for the end of the line would see 15 µs and
  // not cancel.
  const StandInTool ffmpeg("ffmpeg", "printf out_time_us=15; printf '00000\\n'; sleep 600");
  std::atomic<bool> cancelled = false;
  const FfmpegWatch watch{.cancelled = &cancelled, .on_progress = [&](double seconds) { cancelled = seconds == 1.5; }};
  // A cancelled run gives no output at all, which sets it apart from one that failed.
  EXPECT_FALSE(run_ffmpeg_watched(FfmpegCommand::ffmpeg(), watch));
}

TEST(Ffmpeg, AFeedIsDrainedWhileItIsWrittenAndTellsWhyItEnded) {
  // 4 MiB is far more than a pipe holds, 64 KiB by default on Linux. As cat returns what it reads,
  // both sides would block if the output were not drained during the write.
  const std::string frames(4 << 20, 'x');
  {
    const StandInTool ffmpeg("ffmpeg", "cat");
    FfmpegFeed feed(FfmpegCommand::ffmpeg());
    feed.write(frames);
    EXPECT_EQ(feed.finish().standard_output.size(), frames.size());
    // Destroyed without finish(), a feed must end its process rather than wait for it.
    const FfmpegFeed abandoned(FfmpegCommand::ffmpeg());
  }
  const StandInTool ffmpeg("ffmpeg", "echo no encoder >&2; exit 1");
  FfmpegFeed feed(FfmpegCommand::ffmpeg());
  // The script exits without reading, so the write breaks off; finish() can still be called
  // afterwards and gives the reason.
  EXPECT_THROW(feed.write(frames), Failure);
  EXPECT_EQ(feed.finish().standard_error, "no encoder\n");
}

TEST(Ffmpeg, AComplaintNamesTheUsersFileAndSaysWhenAVideoCouldNotBeRead) {
  const TemporaryFolder folder;
  // Without an extension, so that no demuxer adds a note of its own.
  const Path broken = make_file(folder / "broken clip", std::string(5000, 'x'));
  const auto opened = [&] { return std::make_shared<const Descriptor>(Descriptor::open_regular_file(broken)); };
  const auto complaint = [](const FfmpegCommand& command) {
    return command.complaint(run_ffmpeg_watched(command).value().standard_error);
  };
  const std::string unread = broken.native() + ": Invalid data found when processing input";
  const std::string lead = "Die Datei konnte nicht als Video gelesen werden: ";

  auto ffmpeg = FfmpegCommand::ffmpeg();
  EXPECT_EQ(complaint(ffmpeg.add({"-v", "error"}).input(opened(), broken).output(folder / "out.mp4", "mp4")),
            lead + unread);
  EXPECT_EQ(complaint(FfmpegCommand::ffprobe().add({"-v", "error"}).input(broken)), lead + unread);
  // The lead belongs to files read as video; the sound and image inputs of the same broken file go
  // without it.
  EXPECT_EQ(complaint(FfmpegCommand::ffprobe().add({"-v", "error"}).sound_input(broken)), unread);
  EXPECT_EQ(complaint(FfmpegCommand::ffprobe().add({"-v", "error"}).image_input(opened(), broken)), unread);

  // Only the whole descriptor's name is the file's, and a text about another file needs no lead.
  const StandInTool stand_in("ffmpeg", R"(echo "${4}9: bad, unlike $4" >&2; exit 1)");
  auto two = FfmpegCommand::ffmpeg();
  two.input(opened(), broken);
  // The script's fourth argument is to be this last one, the descriptor's name. With a 9 behind
  // it, it names another descriptor and must stay as it is, while the bare name becomes the user's
  // path.
  const std::string descriptor = two.command().arguments.back();
  EXPECT_EQ(complaint(two), fmt::format("{}9: bad, unlike {}", descriptor, broken.native()));
}

TEST(Ffmpeg, AVideoThatLostItsEndIsNotPlayable) {
  const TemporaryFolder folder;
  // With +faststart the index lies in front and the cut takes picture data; without it the index
  // lies at the end and is itself damaged. Both must be noticed.
  for (const char* flags : {"+faststart", "-faststart"}) {
    const std::string whole = read_file(make_video(folder / "whole.mp4", {.options = {"-movflags", flags}}));
    EXPECT_TRUE(is_playable_video(folder / "whole.mp4")) << flags;
    EXPECT_FALSE(is_playable_video(make_file(folder / "cut.mp4", whole.substr(0, whole.size() - 20)))) << flags;
  }
  EXPECT_TRUE(is_playable_video(make_video(folder / "other.avi")));
  EXPECT_FALSE(is_playable_video(make_file(folder / "empty.mp4")));
  EXPECT_FALSE(is_playable_video(folder / "absent.mp4"));
}

}  // namespace
}  // namespace grove
