#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "media/image.h"
#include "support/testing.h"

namespace grove {

using Rgb = std::array<std::uint8_t, 3>;

inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kWhite{255, 255, 255};

struct TestPhoto {
  /// As stored, before the orientation.
  std::uint32_t width = 64;
  std::uint32_t height = 48;
  /// Without one the quarters are red and green above, blue and white below. Equal photos are equal files.
  std::optional<Rgb> color;

  /// "2019:05:03 10:11:12"
  std::optional<std::string> taken_at;
  std::optional<std::uint32_t> orientation;
  /// Latitude and longitude.
  std::optional<std::array<double, 2>> position;
  std::optional<std::string> camera_make;
  std::optional<std::string> camera_model;
};

Image test_image(const TestPhoto& photo = {});

/// Writes a photo, with the folders above it, in the format that its extension names (JPEG if it names none). JPEG and
/// a PNG without EXIF data take a millisecond; the others need a tool.
Path make_photo(const Path& path, const TestPhoto& photo = {});

/// What ExifTool reads of these tags, as numbers, "-" where one is absent, joined by " | ".
std::string exif_tool(const Path& file, const std::vector<std::string>& tags);

/// A grey JPEG file of some 150 bytes that claims to hold a picture of `size`: what is missing decodes as mid-grey.
std::string grey_jpeg_claiming(PixelSize size);

struct TestVideo {
  std::uint32_t width = 64;
  std::uint32_t height = 48;
  double seconds = 0.5;
  bool with_sound = false;
  /// ffmpeg's output options: {"-c:v", "mpeg4"}, {"-metadata", "creation_time=2021-07-04T10:11:12Z"}.
  std::vector<std::string> options;
};

/// Writes a moving pattern at 25 frames a second, in the container that the extension names with its usual codecs.
Path make_video(const Path& path, const TestVideo& video = {});

/// Whether the pixel has this colour, but for what compression does to it.
testing::AssertionResult has_color(const Image& image, std::uint32_t x, std::uint32_t y, Rgb color);

/// While it lives, a shell script runs in place of "ffmpeg" or "ffprobe". The script finds the real tool in `$real` and
/// its own last argument in `$last`. It changes the environment, so make it before any thread.
class StandInTool {
 public:
  StandInTool(std::string_view name, std::string_view script);

 private:
  TemporaryFolder folder_;
  ScopedVariable search_path_;
};

}  // namespace grove
