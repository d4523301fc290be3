/*
 * Builds command lines for ffmpeg and ffprobe, runs them and judges the outcome. A command gathers
 * its arguments in the order of the calls and notes beside them how tool and user name each video,
 * sound or photo, from which `complaint` later words the tool's messages for the user. Files that
 * are already open travel as inherited descriptors. `run_ffmpeg_watched` waits on the calling
 * thread, while `FfmpegFeed` collects output on a second one so that its caller can keep writing.
 */
#include "media/ffmpeg.h"

#include <map>

#include "base/text.h"
#include "media/boxes.h"
#include "platform/files.h"

namespace grove {
namespace {

// The demuxers that read only the file they are given. Left out above all: concat, hls, dash and image2.
constexpr const char* kVideoAndSoundFormats =
    "mov,matroska,avi,asf,mpeg,mpegts,mpegvideo,m4v,h264,hevc,flv,live_flv,ogg,rm,dv,mxf,wtv,nut,ivf,mjpeg,gif,"
    "mp3,wav,w64,aiff,aac,ac3,flac";
// The "_pipe" demuxers take their picture from the stream they are given, whereas image2 would
// look for number patterns in the name.
constexpr const char* kImageFormats =
    "jpeg_pipe,mjpeg,png_pipe,apng,gif,gif_pipe,bmp_pipe,tiff_pipe,webp_pipe,mov,"
    "j2k_pipe,jpegls_pipe,jpegxl_pipe,psd_pipe,ppm_pipe,pgm_pipe,pbm_pipe,ico";

constexpr std::chrono::seconds kCheckTimeLimit{60};
constexpr double kMicrosecondsPerSecond = 1e6;

/// With a slash in front, a name is neither an option nor a protocol.
std::string absolute_name(const Path& file) {
  std::error_code error;
  // This resolves no links and does not need the file to exist, so it also serves outputs that are
  // yet to be written.
  const Path absolute = std::filesystem::absolute(file, error);
  if (error) throw SystemFailure(error.value());
  return absolute;
}

/// Picks the position out of the lines that "-progress" writes, which arrive in arbitrary pieces.
class ProgressReader {
 public:
  explicit ProgressReader(std::function<void(double)> on_progress) : on_progress_(std::move(on_progress)) {}

  void operator()(std::string_view piece) {
    // What follows the last newline waits here for the next piece. "out_time_us=15" and then
    // "00000\n" give one call, with 1.5 seconds.
    unread_ += piece;
    for (std::size_t end = unread_.find('\n'); end != std::string::npos; end = unread_.find('\n')) {
      // The line is a view into `unread_`, so it has to be read before the erase.
      read_line(std::string_view(unread_).substr(0, end));
      unread_.erase(0, end + 1);
    }
  }

 private:
  void read_line(std::string_view line) const {
    constexpr std::string_view kKey = "out_time_us=";
    if (!line.starts_with(kKey)) return;
    // A value that is no number, such as the "N/A" that ffmpeg can write, is passed over.
    if (const auto position = parse_number(trim(line.substr(kKey.size()))))
      on_progress_(*position / kMicrosecondsPerSecond);
  }

  std::function<void(double)> on_progress_;
  std::string unread_;
};

/// A cut MP4 file can still have its index, which is all that ffprobe looks at.
bool is_cut_mp4(const Path& path) {
  const Descriptor file = Descriptor::open_regular_file(path);
  const FileRange whole(file);
  const std::vector<Box> boxes = read_boxes(whole);
  // What does not begin with an "ftyp" box is not judged here but left to ffprobe.
  if (boxes.empty() || boxes.front().type != "ftyp") return false;
  // The last box has to end exactly with the file. If it ends at byte 900 of 1,000, the remaining
  // 100 belong to no box that was read, and the file counts as cut.
  return boxes.back().content.end() != whole.end();
}

/// Every whole mention of `name`: "/dev/fd/4" is not a part of "/dev/fd/49".
std::string replace_name(std::string_view text, std::string_view name, std::string_view replacement) {
  std::string replaced;
  // Each round drops what it has dealt with from the front of `text`, so a replacement that itself
  // contains `name` is not searched again. `name` must not be empty, or the text would never get
  // shorter.
  for (std::size_t found = text.find(name); found != std::string_view::npos; found = text.find(name)) {
    const std::size_t end = found + name.size();
    const bool is_whole = end == text.size() || text[end] < '0' || text[end] > '9';
    replaced.append(text.substr(0, found)).append(is_whole ? replacement : name);
    text.remove_prefix(end);
  }
  return replaced.append(text);
}

/// How ffmpeg begins a line about a file that it could not read.
bool names_at_line_start(std::string_view text, std::string_view start) {
  for (std::size_t found = text.find(start); found != std::string_view::npos; found = text.find(start, found + 1))
    if (found == 0 || text[found - 1] == '\n') return true;
  return false;
}

// ffprobe also exits with 0 when the file has no video stream and then prints nothing, so the
// codec's name must be there as well.
bool has_video_stream(const Path& file) {
  auto probe = FfmpegCommand::ffprobe();
  probe.add({"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=codec_name", "-of", "csv=p=0"});
  const ProcessOutput output = run_process(probe.input(file).command(), kCheckTimeLimit);
  return output.exit_code == 0 && !trim(output.standard_output).empty();
}

}  // namespace

FfmpegCommand::FfmpegCommand(std::string_view tool) : command_{.program = locate_tool(tool)} {}

FfmpegCommand FfmpegCommand::ffmpeg() {
  return FfmpegCommand("ffmpeg");
}

FfmpegCommand FfmpegCommand::ffprobe() {
  return FfmpegCommand("ffprobe");
}

FfmpegCommand& FfmpegCommand::add(const std::vector<std::string>& arguments) {
  command_.arguments.insert(command_.arguments.end(), arguments.begin(), arguments.end());
  return *this;
}

FfmpegCommand& FfmpegCommand::input(const Path& file) {
  return named_input(file, true);
}

FfmpegCommand& FfmpegCommand::sound_input(const Path& file) {
  return named_input(file, false);
}

FfmpegCommand& FfmpegCommand::named_input(const Path& file, bool is_video) {
  // Opening a FIFO that nobody writes to would leave the tool waiting.
  if (const auto status = try_file_status(file); status && status->kind == FileKind::other) throw SystemFailure(EINVAL);
  std::string name = absolute_name(file);
  // Both names are the same, so `complaint` has nothing to replace, but it still needs the entry
  // to tell videos from sound.
  inputs_.push_back({name, name, is_video});
  // ffmpeg applies options to the next file on the command line, so the whitelist has to precede
  // its "-i" and is repeated for each input.
  return add({"-format_whitelist", kVideoAndSoundFormats, "-i", std::move(name)});
}

FfmpegCommand& FfmpegCommand::input(std::shared_ptr<const Descriptor> file, const Path& name) {
  return add({"-format_whitelist", kVideoAndSoundFormats, "-i", inherit(std::move(file), name, true)});
}

FfmpegCommand& FfmpegCommand::image_input(const Path& file) {
  return image_input(std::make_shared<const Descriptor>(Descriptor::open_regular_file(file)), file);
}

FfmpegCommand& FfmpegCommand::image_input(std::shared_ptr<const Descriptor> file, const Path& name) {
  // By its name, "a%d.jpg" would stand for "a1.jpg", "a2.jpg" and so on.
  return add({"-format_whitelist", kImageFormats, "-i", inherit(std::move(file), name, false)});
}

std::string FfmpegCommand::inherit(std::shared_ptr<const Descriptor> file, const Path& name, bool is_video) {
  std::string tool_name = fmt::format("/dev/fd/{}", file->number());
  // The command shares ownership because the number in the name holds only while the descriptor is
  // open; once closed, it could be given to another file. The name is built first, as `file` is
  // empty after the move.
  command_.inherited.push_back(std::move(file));
  inputs_.push_back({tool_name, to_valid_utf8(name.native()), is_video});
  return tool_name;
}

// Names are replaced before the line starts are checked, since the check looks for the user's
// name. For a video "clip.mp4" passed on as descriptor 7, "/dev/fd/7: Invalid data" becomes
// "clip.mp4: Invalid data", which then gets the sentence in front.
std::string FfmpegCommand::complaint(std::string_view standard_error) const {
  std::string text = to_valid_utf8(trim(standard_error));
  bool about_a_video = false;
  for (const InputName& input : inputs_) {
    text = replace_name(text, input.tool, input.user);
    about_a_video = about_a_video || (input.is_video && names_at_line_start(text, input.user + ": "));
  }
  return about_a_video ? "Die Datei konnte nicht als Video gelesen werden: " + text : text;
}

FfmpegCommand& FfmpegCommand::concat_input(const Path& list) {
  // The whitelist admits concat for the list and mov for the files in it. Without "-safe 0" the
  // demuxer refuses absolute paths in the list.
  return add({"-format_whitelist", "concat,mov", "-f", "concat", "-safe", "0", "-i", absolute_name(list)});
}

FfmpegCommand& FfmpegCommand::output(const Path& file, std::string_view format) {
  // Options for the output must be added before this call, because ffmpeg applies them to the file
  // that follows.
  return add({"-y", "-f", std::string(format), absolute_name(file)});
}

FfmpegCommand& FfmpegCommand::image_output(const Path& file, std::string_view codec) {
  // "-update 1" has image2 take the name literally, not as a pattern for numbered pictures.
  return add({"-c:v", std::string(codec), "-update", "1"}).output(file, "image2");
}

std::string_view container_format_for(const Path& name) {
  static const std::map<std::string, std::string_view> kFormats = {
      {"m4v", "ipod"},   {"mkv", "matroska"},   {"mov", "mov"},     {"webm", "webm"}, {"avi", "avi"}, {"divx", "avi"},
      {"wmv", "asf"},    {"asf", "asf"},        {"mpg", "mpeg"},    {"mpeg", "mpeg"}, {"mod", "vob"}, {"vob", "vob"},
      {"tod", "mpegts"}, {"mts", "mpegts"},     {"m2ts", "mpegts"}, {"3gp", "3gp"},   {"3g2", "3g2"}, {"flv", "flv"},
      {"f4v", "f4v"},    {"m2v", "mpeg2video"}, {"ogm", "ogg"},     {"rm", "rm"},     {"rmvb", "rm"}, {"dv", "dv"},
  };
  // The keys are in lower case, so "CLIP.MTS" finds "mpegts". A name without an extension finds no
  // entry.
  const auto found = kFormats.find(to_ascii_lower(file_extension(name).value_or("")));
  return found == kFormats.end() ? "mp4" : found->second;
}

std::optional<ProcessOutput> run_ffmpeg_watched(const FfmpegCommand& command, const FfmpegWatch& watch) {
  const auto is_cancelled = [&] { return watch.cancelled && *watch.cancelled; };
  if (is_cancelled()) return std::nullopt;

  ChildProcess child(command.command(), {.output = Stream::pipe, .errors = Stream::pipe});
  RunObserver observer;
  if (watch.on_progress) observer.on_output = ProgressReader(watch.on_progress);
  observer.on_tick = [&] {
    if (is_cancelled()) child.kill();
  };
  ProcessOutput output = await_process(child, kNoTimeLimit, observer);
  // Asked again because a killed tool yields an output too. A cancellation that comes just after
  // the tool's own end also discards the result.
  if (is_cancelled()) return std::nullopt;
  return output;
}

// The order of the members matters: `child_` exists before the thread that uses it starts. On
// destruction the tool is killed first, then `outcome_` waits for the thread, and only then does
// `child_` go.
FfmpegFeed::FfmpegFeed(const FfmpegCommand& command, const std::atomic<bool>* cancelled)
    : child_(command.command(), {.input = Stream::pipe, .output = Stream::pipe, .errors = Stream::pipe}),
      outcome_(std::async(std::launch::async, [this, cancelled] {
        const auto watch = [&] {
          if (cancelled && *cancelled) kill();
        };
        return await_process(child_, kNoTimeLimit, {.on_tick = watch});
      })) {}

ProcessOutput FfmpegFeed::finish() {
  // The tool sees the end of its input only now; without this, both sides would wait for each
  // other. `get` empties the future, which is why a second call is not allowed.
  child_.input.close();
  return outcome_.get();
}

bool check_ffmpeg_available() {
  // The first answer holds for the life of the process, even a failure. A run that throws leaves
  // no exit code, which does not equal 0.
  static const bool available =
      ignoring_failure([] {
        return run_process(FfmpegCommand::ffmpeg().add({"-version"}).command(), kCheckTimeLimit).exit_code;
      }) == 0;
  return available;
}

bool is_playable_video(const Path& file) {
  // The boxes are checked first, which spares a cut file the ffprobe run. A failure in either
  // check counts as not playable.
  return ignoring_failure([&] { return !is_cut_mp4(file) && has_video_stream(file); }).value_or(false);
}

}  // namespace grove
