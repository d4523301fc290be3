/*
 * Fetches a video's catalog entry, judges from its extension, codecs and interlacing whether it
 * can be played without a transcode, and packs the verdict with the media server's port and token
 * into the record for the page.
 */
#include "video/playback_info.h"

#include <algorithm>

#include "base/text.h"

namespace grove {
namespace {

bool is_one_of(const std::optional<std::string>& text, std::initializer_list<std::string_view> choices) {
  // An absent value is compared as the empty string: a video without an audio codec matches the ""
  // among the audio choices, while one without a video codec matches none. Only the text is
  // lowered, so the choices must be given in lower case.
  return std::ranges::find(choices, to_lower(text.value_or(""))) != choices.end();
}

}  // namespace

bool is_direct_compatible(const AssetDetail& video) {
  return !video.is_interlaced && is_one_of(file_extension(video.item.abs_path), {"webm", "mp4", "m4v", "mov"}) &&
         is_one_of(video.video_codec, {"h264", "vp8", "vp9", "av1"}) &&
         is_one_of(video.audio_codec, {"", "aac", "mp3", "opus", "flac", "vorbis"});
}

VideoPlaybackInfo get_video_playback_info(Catalog& catalog, AssetId id, std::uint16_t port, const std::string& token) {
  const auto video = fetch_asset_detail(catalog, id);
  if (!video) fail("Video nicht im Katalog gefunden");
  return {.asset_id = id,
          .server_port = port,
          .session_token = token,
          .direct_compatible = is_direct_compatible(*video),
          .duration_sec = video->item.duration_sec,
          .width = video->item.width,
          .height = video->item.height,
          .video_codec = video->video_codec,
          .audio_codec = video->audio_codec,
          .container_format = video->container_format,
          .is_interlaced = video->is_interlaced,
          .is_legacy_video = video->item.is_legacy_video,
          .read_only = video->item.read_only,
          .is_online = video->item.is_online};
}

}  // namespace grove
