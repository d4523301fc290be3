/*
 * Asks ffprobe about a video and turns its JSON report into metadata. The container section gives
 * duration, format and capture time, while the streams give codecs, picture size and interlacing.
 * A failed probe counts as an empty report, so the caller gets metadata without these values
 * rather than an error.
 */
#include <cmath>

#include "base/json_value.h"
#include "base/text.h"
#include "media/capture_dates.h"
#include "media/ffmpeg.h"
#include "media/metadata.h"

namespace grove {
namespace {

constexpr std::chrono::seconds kProbeTimeLimit{15};

// Stream detection reads at most 2 seconds (2,000,000 microseconds) or 2,000,000 bytes. Tags may
// hold bytes that are not UTF-8, so the output is repaired before it is parsed.
JsonValue probe(const Path& path) {
  auto command = FfmpegCommand::ffprobe();
  command.add({"-v", "quiet", "-analyzeduration", "2000000", "-probesize", "2000000"});
  command.add({"-print_format", "json", "-show_format", "-show_streams"}).input(path);
  const ProcessOutput output = run_process(command.command(), kProbeTimeLimit);
  return output.exit_code == 0 ? parse_json(to_valid_utf8(output.standard_output)) : JsonValue();
}

std::optional<std::string> text_of(const JsonValue& value) {
  const auto* text = value.get_if<std::string>();
  return text ? std::optional(*text) : std::nullopt;
}

// Gives 0 for a side that is missing, not an integer, not positive or too large; the check comes
// before the cast, which would otherwise change the value.
std::int32_t side_of(const JsonValue& value) {
  const auto* side = value.get_if<std::int64_t>();
  return side && *side > 0 && *side <= INT32_MAX ? static_cast<std::int32_t>(*side) : 0;
}

// The keys are tried in order, and a text that does not parse or gives an impossible time passes
// the choice to the next.
std::optional<Epoch> creation_time(const JsonValue& tags) {
  for (const char* key : {"creation_time", "date", "com.apple.quicktime.creationdate"}) {
    const std::string text = text_of(tags[key]).value_or("");
    auto time = parse_rfc3339(text);
    if (!time) time = parse_exif_datetime(text);
    if (time && is_possible_capture_time(*time)) return time;
  }
  return std::nullopt;
}

void read_format(const JsonValue& format, MediaMetadata& metadata) {
  const auto duration = parse_number(text_of(format["duration"]).value_or(""));
  if (duration && std::isfinite(*duration) && *duration > 0) metadata.duration_sec = duration;
  metadata.container_format = text_of(format["format_name"]);
  if (const auto time = creation_time(format["tags"])) {
    metadata.taken_at = *time;
    metadata.date_source = "container";
  }
}

// A "rotate" tag other than 0 wins; otherwise the first whole-number rotation in the side data
// counts.
std::int64_t rotation_of(const JsonValue& stream) {
  const std::int64_t tagged = parse_integer(text_of(stream["tags"]["rotate"]).value_or("")).value_or(0);
  if (tagged != 0) return tagged;
  for (const JsonValue& side_data : stream["side_data_list"].elements())
    if (const auto* rotation = side_data["rotation"].get_if<std::int64_t>()) return *rotation;
  return 0;
}

void read_video_stream(const JsonValue& stream, MediaMetadata& metadata) {
  metadata.video_codec = text_of(stream["codec_name"]);
  metadata.width = side_of(stream["width"]);
  metadata.height = side_of(stream["height"]);
  // Quarter turns swap the sides: 270 and -90 leave 90 and -90 here, while 180 leaves 0.
  if (std::abs(rotation_of(stream) % 180) == 90) std::swap(metadata.width, metadata.height);
  const auto order = text_of(stream["field_order"]);
  metadata.is_interlaced = order == "tt" || order == "bb" || order == "tb" || order == "bt";
}

}  // namespace

MediaMetadata read_video_metadata(const Path& path) {
  const JsonValue report = ignoring_failure([&] { return probe(path); }).value_or(JsonValue());
  MediaMetadata metadata;
  read_format(report["format"], metadata);
  for (const JsonValue& stream : report["streams"].elements()) {
    const auto kind = text_of(stream["codec_type"]);
    // The first stream with a codec name wins, so later ones cannot overwrite its size.
    if (kind == "video" && !metadata.video_codec) read_video_stream(stream, metadata);
    if (kind == "audio" && !metadata.audio_codec) metadata.audio_codec = text_of(stream["codec_name"]);
  }
  return metadata;
}

}  // namespace grove
