#include <cmath>
#include <cstring>

#include "media/ffmpeg.h"
#include "slideshow/assembly.h"
#include "slideshow/music.h"
#include "slideshow/output.h"
#include "support/recorded_events.h"
#include "support/test_media.h"

namespace grove {
namespace {

using testing::AnyOf;
using testing::DoubleNear;
using testing::EndsWith;

constexpr int kSampleRate = 8000;

std::string ffmpeg_output(const FfmpegCommand& command) {
  const ProcessOutput result = run_process(command.command(), kNoTimeLimit);
  EXPECT_EQ(result.exit_code, 0) << result.standard_error.substr(0, 2000);
  return result.standard_output;
}

class Rendering : public testing::Test {
 protected:
  Rendering() { create_folders(scratch); }

  // Runs after the test's local objects are gone, so whatever is still there was left behind by
  // the rendering.
  void TearDown() override {
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
    EXPECT_THAT(files_below(target.parent_path()), ElementsAre("show.mp4"));
    EXPECT_THAT(child_processes(), IsEmpty());
  }

  // The counter gives each photo a file name of its own, so two of the same colour do not share a
  // file.
  SlideshowSlide photo(Rgb color) {
    return {make_photo(folder / fmt::format("{}.png", ++photos), {.width = 64, .height = 36, .color = color})};
  }

  SlideshowSlide clip(const char* name, const TestVideo& video) {
    return {make_video(folder / name, video), MediaType::video, video.seconds};
  }

  Path track(const char* name, const char* signal) {
    ffmpeg_output(FfmpegCommand::ffmpeg().add({"-f", "lavfi", "-i", signal}).output(folder / name, "wav"));
    return folder / name;
  }

  /// Answers the files that were left out.
  std::vector<Path> render(const std::vector<SlideshowSlide>& slides) {
    // Set during the rendering alone, so that its temporary files land in the folder that TearDown
    // expects to be empty.
    const ScopedVariable temporary_folder("TMPDIR", scratch);
    return mux_slideshow_video(slides, request, OpenFolder::open(target.parent_path()), target.filename(),
                               {state, events});
  }

  // Expects the target to hold "old" still, so a test may not call this after a successful render
  // without writing the file anew.
  std::string failure_of_rendering(const std::vector<SlideshowSlide>& slides) {
    std::string failure = failure_of([&] { render(slides); });
    EXPECT_TRUE(read_file(target) == "old") << failure;
    return failure;
  }

  /// One row for each frame of the result, 16 pixels across.
  Image frames() const {
    // Each frame is shrunk to a single row, so in the stacked image y is the frame number and the
    // height is the frame count. Passing frames through keeps ffmpeg from repeating or dropping
    // some to even out the rate.
    const std::string bytes = ffmpeg_output(FfmpegCommand::ffmpeg().input(target).add(
        {"-vf", "format=rgb24,scale=16:1:flags=neighbor", "-vsync", "passthrough", "-f", "rawvideo", "pipe:1"}));
    return {16, static_cast<std::uint32_t>(bytes.size() / (16 * kRgb)), kRgb, {bytes.begin(), bytes.end()}};
  }

  /// The peak level of each tenth of a second of the result.
  std::vector<double> levels() const {
    // Takes the left channel alone. The generated music is silent on the right, so mixing both
    // would change the levels.
    const std::string bytes = ffmpeg_output(FfmpegCommand::ffmpeg().input(target).add(
        {"-af", "pan=mono|c0=c0", "-ar", std::to_string(kSampleRate), "-f", "f64le", "pipe:1"}));
    std::vector<double> samples(bytes.size() / sizeof(double));
    std::memcpy(samples.data(), bytes.data(), bytes.size());
    // One more than the full tenths, for a last one that is incomplete. A whole second of 8000
    // samples gives 11 entries, the last of them 0.
    std::vector<double> peaks(samples.size() * 10 / kSampleRate + 1);
    for (std::size_t i = 0; i < samples.size(); ++i)
      peaks[i * 10 / kSampleRate] = std::max(peaks[i * 10 / kSampleRate], std::abs(samples[i]));
    return peaks;
  }

  std::vector<std::string> reports() const {
    std::vector<std::string> lines;
    for (const JsonValue& payload : events.payloads("slideshow-export-progress")) {
      lines.push_back(fmt::format("{:.0f} {}", from_json<double>(payload["progress_pct"]),
                                  from_json<std::string>(payload["message"])));
    }
    return lines;
  }

  // Declared before the paths, whose initial values are built from it.
  TemporaryFolder folder;
  // The apostrophe and the space are there to break any step that passes the path on without
  // quoting it.
  Path scratch = folder / "it's scratch";
  Path target = make_file(folder / "out/show.mp4", "old");
  int photos = 0;
  /// 36 frames a slide, and 8 a transition.
  SlideshowExportRequest request{
      .width = 640, .height = 360, .fps = 24, .slide_duration_sec = 1.5, .transition = "none"};
  SlideshowExportState state;
  RecordedEvents events;
};

TEST_F(Rendering, EachTransitionDrawsItsFrames) {
  struct Case {
    const char* transition;
    std::uint32_t frame_count;
    /// Of the fourth frame from either end.
    std::uint8_t brightness;
    /// At the left and the right of frame 31.
    Rgb left;
    Rgb right;
  };
  // The fourth of 8 transition frames has a weight of 3.5 / 8 * 256 = 112, so 255 becomes 112 when
  // fading in and 143 when fading out. Frame 31 is that frame, since the transition starts at 36 -
  // 8 = 28. Crossfade and slide overlap the two photos by 8 frames: 72 - 8 = 64.
  for (const Case& test : {Case{"none", 72, 255, kRed, kRed},
                           {"unknown", 72, 112, kRed, kRed},
                           {"fade", 72, 112, {143, 0, 0}, {143, 0, 0}},
                           {"crossfade", 64, 112, {143, 0, 112}, {143, 0, 112}},
                           {"slide", 64, 112, kRed, kBlue}}) {
    SCOPED_TRACE(test.transition);
    request.transition = test.transition;
    // Alternates between the cases. Zooming into a plain colour must not change the expected
    // values.
    request.ken_burns = !request.ken_burns;
    // Otherwise the messages of the cases before would be reported again.
    events.clear();
    render({photo(kRed), photo(kBlue)});

    const Image shown = frames();
    ASSERT_EQ(shown.height, test.frame_count);
    EXPECT_TRUE(has_color(shown, 8, 3, {test.brightness, 0, 0}));
    EXPECT_TRUE(has_color(shown, 9, 31, test.left));
    EXPECT_TRUE(has_color(shown, 12, 31, test.right));
    EXPECT_TRUE(has_color(shown, 8, 48, kBlue));
    EXPECT_TRUE(has_color(shown, 8, test.frame_count - 4, {0, 0, test.brightness}));
    EXPECT_THAT(reports(), ElementsAre("0 Rendere Folie 1 von 2…", "48 Rendere Folie 2 von 2…"));
  }
}

TEST_F(Rendering, ClipsAreCutAndFittedAndKeepTheirSound) {
  request.video_mode = "clip";
  request.video_clip_sec = 2;
  render({clip("long.mp4", {.seconds = 3, .with_sound = true}), photo(kGreen), clip("silent.avi", {.seconds = 1})});

  const Image shown = frames();
  // The clip of 3 seconds is cut to 2, which is 48 frames. The photo has 36, and the clip of 1
  // second keeps its 24.
  EXPECT_EQ(shown.height, 48 + 36 + 24);
  // The first column is black in the last frame of the clip, which is fitted between bars, and
  // green in the next frame, which the photo fills.
  EXPECT_TRUE(has_color(shown, 0, 47, {}));
  EXPECT_TRUE(has_color(shown, 0, 48, kGreen));
  const std::vector<double> heard = levels();
  // 108 frames last 4.5 seconds, and the encoder may add or drop a little at the end.
  ASSERT_THAT(heard.size(), AnyOf(45, 46, 47));
  // One second in, the first clip is heard. Four seconds in, the silent one is showing and must
  // have nothing of it.
  EXPECT_GT(heard[10], 0.05);
  EXPECT_LT(heard[40], 0.01);
  EXPECT_THAT(reports(), ElementsAre("0 Rendere Video 1 von 3…", "28 Rendere Folie 2 von 3…",
                                     "56 Rendere Video 3 von 3…", "88 Füge Folien & Hintergrundmusik zusammen…"));
}

TEST_F(Rendering, MusicLoopsAndDucksUnderAClipWhoseSoundEndsEarly) {
  // The missing file in the middle is passed over. The two others last one second each and differ
  // in level and sample rate.
  request.music_paths = {track("loud.wav", "aevalsrc=sin(2*PI*440*t)|0:d=1"), folder / "gone.mp3",
                         track("soft.wav", "aevalsrc=0.5*sin(2*PI*440*t)|0:d=1:s=22050")};
  request.music_volume = 0.8;
  request.duck_volume = 0.25;
  // The clip's own sound is muted and ends after 0.3 seconds, so all that is heard is music, and
  // the ducking must last as long as the picture.
  const auto video = clip("clip.mp4", {.seconds = 2, .with_sound = true, .options = {"-af", "volume=0,atrim=0:0.3"}});
  render({photo(kRed), video, photo(kGreen), photo(kBlue)});

  EXPECT_EQ(frames().height, 36 + 48 + 72);
  const std::vector<double> heard = levels();
  ASSERT_THAT(heard.size(), AnyOf(65, 66, 67));
  // Fading in; the second track; both again, ducked; back up; fading out.
  for (const auto& [tenth, level] : {std::pair(4, 0.4), {12, 0.4}, {25, 0.2}, {32, 0.1}, {45, 0.8}, {61, 0.21}})
    EXPECT_THAT(heard[tenth], DoubleNear(level, 0.04)) << tenth;
}

TEST_F(Rendering, DuckingKeepsInStepWithManyClips) {
  request.video_mode = "clip";
  request.video_clip_sec = 12;
  request.music_paths = {track("a.wav", "aevalsrc=sin(2*PI*440*t)|0:d=1")};
  request.music_volume = 0.8;
  // At 24 frames a second 0.4 seconds are 9.6 frames, so each clip ends on a rounded frame.
  // Ducking that used the nominal length would drift further with each of the ten.
  std::vector slides(10, clip("clip.mp4", {.seconds = 0.4, .with_sound = true, .options = {"-af", "volume=0"}}));
  // The last clip comes without a known duration.
  slides.back().duration_sec.reset();
  slides.insert(slides.end(), 2, photo(kRed));
  render(slides);

  // The photos are the last three seconds, and only they have music.
  const std::vector<double> heard = levels();
  // Counts the tenths from the first audible one to the end: two photos of 1.5 seconds make 30.
  const auto audible = std::ranges::find_if(heard, [](double level) { return level > 0.1; });
  EXPECT_THAT(heard.end() - audible, AnyOf(30, 31, 32));
}

TEST_F(Rendering, MusicDucksUnderHundredsOfClips) {
  // The spans lie far behind the end of the half second of sound. They are there to make the
  // filter very long, and the test expects it in a file.
  const SoundPlan plan{.total_sec = 0.5, .ducked = std::vector<TimeSpan>(800, {1000, 1001})};
  auto mix = music_mix_command(clip("clip.mp4", {.with_sound = true}).path, track("a.wav", "sine=d=1"), plan,
                               RenderSettings::of(request), folder.path());
  ffmpeg_output(mix.output(target, "mp4"));
  EXPECT_TRUE(is_file(folder / "music_filter.txt"));
}

TEST_F(Rendering, MusicMayBeAWholeCollectionOrHoldNoSound) {
  const SlideshowSlide still = photo(kRed);
  request.music_volume = 1;
  request.music_paths.assign(1100, track("a.wav", "sine=d=1"));
  // With 1100 tracks and 1024 files allowed, ffmpeg could not open each track as an input of its
  // own.
  const StandInTool usual_limit("ffmpeg", R"(ulimit -n 1024; exec "$real" "$@")");
  render({still});
  EXPECT_GT(levels()[7], 0.01);

  // A track that can be read but holds no samples must not shorten the show or make it fail.
  request.music_paths = {track("empty.wav", "anullsrc=d=0")};
  render({still});
  EXPECT_EQ(frames().height, 36);
}

TEST_F(Rendering, ADamagedFileIsLeftOutAndNamed) {
  const auto damaged = [&](const char* name, MediaType type = MediaType::image) {
    return SlideshowSlide{make_file(folder / name, "not what its name says"), type};
  };
  const SlideshowSlide bad_photo = damaged("a.jpg");
  const SlideshowSlide bad_text = damaged("a.txt");
  const SlideshowSlide bad_video = damaged("a.mp4", MediaType::video);
  struct Case {
    std::vector<SlideshowSlide> slides;
    std::vector<Path> left_out;
    std::uint32_t frame_count;
  };
  // The files left out are answered in the order of the slides, and they take up no frames: two
  // photos remain with 72, one with 36, or a photo and a one-second clip with 36 + 24.
  for (const Case& test : {Case{{photo(kRed), bad_photo, photo(kBlue), bad_text}, {bad_photo.path, bad_text.path}, 72},
                           {{bad_video, photo(kRed), bad_photo}, {bad_video.path, bad_photo.path}, 36},
                           {{photo(kRed), bad_video, clip("clip.mp4", {.seconds = 1})}, {bad_video.path}, 36 + 24}}) {
    SCOPED_TRACE(test.left_out.front().native());
    EXPECT_EQ(render(test.slides), test.left_out);
    EXPECT_EQ(frames().height, test.frame_count);
    make_file(target, "old");
  }
}

TEST_F(Rendering, AShowOfNothingButDamagedFilesEndsWithTheStepThatFailed) {
  const auto damaged = [&](const char* name) { return make_file(folder / name, "not what its name says"); };
  EXPECT_THAT(failure_of_rendering({{damaged("a.jpg")}}), StartsWith("FFmpeg Bild-Fallback fehlgeschlagen: "));
  // A damaged .jpg alone fails in the fallback, as above, so this message belongs to the .txt: the
  // first failure is the one reported.
  EXPECT_THAT(failure_of_rendering({{damaged("a.txt")}, {damaged("b.jpg")}}),
              StartsWith("Bild konnte nicht geladen werden: /"));
  EXPECT_THAT(failure_of_rendering({{damaged("a.mp4"), MediaType::video}}),
              AllOf(StartsWith("Video-Folie rendern: Die Datei konnte nicht als Video gelesen werden: "),
                    EndsWith("\n" + (folder / "a.mp4").native() + ": Invalid data found when processing input")));
  // Unlike a missing track, a damaged one ends the rendering, even though the photo is fine. The
  // message must name the music and not a video.
  request.music_paths = {damaged("a.mp3")};
  EXPECT_THAT(failure_of_rendering({photo(kRed)}),
              AllOf(StartsWith("Musik-Mix & Audio-Ducking: "), Not(HasSubstr("Video gelesen"))));
}

TEST_F(Rendering, AnFfmpegThatDiesOrLiesLeavesTheOldFile) {
  const SlideshowSlide still = photo(kRed);
  const SlideshowSlide video = clip("clip.mp4", {});
  // Builds a script that takes the action if the arguments match the pattern, and otherwise
  // becomes the real ffmpeg.
  const auto when = [](const char* pattern, const char* action) {
    return fmt::format(R"(case "$*" in {}) {};; *) exec "$real" "$@";; esac)", pattern, action);
  };
  {
    const StandInTool dying("ffmpeg", when("*pipe:0*", "kill -9 $$"));
    EXPECT_THAT(failure_of_rendering({still}), StartsWith("FFmpeg-Pipe "));
  }
  // Runs the real ffmpeg, cuts 20 bytes off its output and still exits with 0, so the exit code
  // alone cannot reveal the damage. A show of one photo is finished by the photo step, and one of
  // a clip by the joining step, hence the two messages.
  const StandInTool lying("ffmpeg", when("*faststart*", R"("$real" "$@"; truncate -s -20 "$last"; echo cut >&2)"));
  EXPECT_EQ(failure_of_rendering({still}), "Foto-Folie rendern: cut");
  EXPECT_EQ(failure_of_rendering({video}), "Diashow-Zusammenführung: cut");
}

TEST_F(Rendering, AFullDiskSaysSoAndLeavesNoFileOut) {
  const SlideshowSlide still = photo(kRed);
  const SlideshowSlide video = clip("clip.mp4", {});
  constexpr const char* kFull = "echo \"Error writing trailer of $last: No space left on device\" >&2";
  struct Case {
    const char* pattern;
    /// ffmpeg exits with 0 when the disk fills while it writes the trailer.
    const char* exit_code;
    std::vector<SlideshowSlide> slides;
    const char* failure;
  };
  // One case for each step that writes a file: drawing photos, converting a clip, and joining. The
  // message must be the same whether ffmpeg admits the failure or exits with 0.
  for (const Case& test : {Case{"*pipe:0*", "0", {still}, "Foto-Folie rendern: Der Datenträger ist voll."},
                           {"*bwdif*", "1", {still, video}, "Video-Folie rendern: Der Datenträger ist voll."},
                           {"*concat*", "0", {video}, "Diashow-Zusammenführung: Der Datenträger ist voll."}}) {
    SCOPED_TRACE(test.pattern);
    const StandInTool full_disk(
        "ffmpeg", fmt::format(R"(case "$*" in {}) "$real" "$@"; truncate -s -20 "$last"; {}; exit {};; esac; )"
                              R"(exec "$real" "$@")",
                              test.pattern, kFull, test.exit_code));
    EXPECT_EQ(failure_of_rendering(test.slides), test.failure);
  }
}

TEST_F(Rendering, AFolderThatTakesTheNameMeanwhileIsLeftAlone) {
  const Path name = folder / "taken/show.mp4";
  {
    create_folders(name.parent_path());
    const OpenFolder taken = OpenFolder::open(name.parent_path());
    PendingFile finished = begin_slideshow_output(taken, name.filename());
    // Creates a folder with the name of the output after the output was begun. Saving must fail
    // instead of replacing it.
    make_file(name / "keep.jpg");
    EXPECT_THAT(failure_of([&] { save_slideshow_output(finished, taken, name.filename()); }),
                StartsWith("Diashow-Datei speichern fehlgeschlagen: "));
  }
  // Checked after the pending file is destroyed, so its temporary file must have gone as well.
  EXPECT_THAT(files_below(name.parent_path()), ElementsAre("show.mp4/keep.jpg"));
}

TEST_F(Rendering, ACancelEndsItInEveryStep) {
  const std::vector slides = {photo(kRed), clip("clip.mp4", {})};
  request.music_paths = {track("a.wav", "sine=d=1")};
  for (const char* step : {"pipe:0", "bwdif", "concat.txt", "rf64", "amix"}) {
    const Path reached = folder / (std::string("reached ") + step);
    // The script leaves a mark when the chosen step is reached, then hangs. Its exec lets the
    // sleep keep the process that was started, so stopping that one ends it.
    const StandInTool hanging(
        "ffmpeg", fmt::format(R"(case "$*" in *{}*) touch '{}'; exec sleep 1000;; esac; exec "$real" "$@")", step,
                              reached.native()));
    // The cancel of the step before is still set and would end this run at once.
    state.control.reset();
    const std::jthread user([&] {
      wait_until([&] { return path_exists(reached); });
      state.control.cancelled = true;
    });
    // Stopping ffmpeg while frames are being written to it may show up as a broken pipe first.
    EXPECT_THAT(failure_of_rendering(slides), AnyOf("Abgebrochen", StartsWith("FFmpeg-Pipe "))) << step;
  }
}

}  // namespace
}  // namespace grove
