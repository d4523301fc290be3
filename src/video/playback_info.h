#pragma once

#include "db/assets.h"

namespace grove {

/// What the page needs to fetch a video from the media server, and to choose how.
struct VideoPlaybackInfo {
  AssetId asset_id;
  std::uint16_t server_port = 0;
  std::string session_token;
  bool direct_compatible = false;
  std::optional<double> duration_sec;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::optional<std::string> video_codec;
  std::optional<std::string> audio_codec;
  std::optional<std::string> container_format;
  bool is_interlaced = false;
  bool is_legacy_video = false;
  bool read_only = false;
  bool is_online = false;
};
JSON_RECORD(VideoPlaybackInfo, asset_id, server_port, session_token, direct_compatible, duration_sec, width, height,
            video_codec, audio_codec, container_format, is_interlaced, is_legacy_video, read_only, is_online);

/// Whether the web view can play the file as it is.
bool is_direct_compatible(const AssetDetail& video);

VideoPlaybackInfo get_video_playback_info(Catalog& catalog, AssetId id, std::uint16_t port, const std::string& token);

}  // namespace grove
