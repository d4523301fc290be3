/*
 * Makes small photos and videos on demand and reads back what a program under test has made of
 * them. A photo starts as pixels in memory, is encoded here or by a command-line tool, and gets
 * its EXIF data through a JPEG that carries it. Videos come from ffmpeg's own test sources. A tool
 * that fails while making a file ends the test with an exception that holds its error text.
 */
#include "support/test_media.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "media/encode.h"
#include "media/ffmpeg.h"
#include "platform/environment.h"
#include "support/exif_writer.h"

namespace grove {
namespace {

constexpr int kQuality = 95;
// The largest difference a channel may show: for an expected 255, a pixel of 231 passes and one of
// 230 does not.
constexpr int kColorTolerance = 24;

void run_tool(const Command& command) {
  const ProcessOutput output = run_process(command, kNoTimeLimit);
  if (output.exit_code != 0) throw std::runtime_error(command.program.string() + ": " + output.standard_error);
}

// Writes an angle as degrees, minutes and seconds, with its hemisphere in the tag just before.
// 11.51 becomes 41,436,000 milliseconds of arc and so 11/1, 30/1 and 36000/1000. Rounding the
// whole angle once, before it is split, keeps the seconds below 60.
void add_coordinate(ExifWriter& exif, std::uint16_t tag, double degrees, std::string_view hemispheres) {
  const auto milliseconds = static_cast<std::uint32_t>(std::round(std::abs(degrees) * 3'600'000));
  // The comparison serves as an index: 0 takes the first letter, 1 the second. The sign survives
  // only here, as the numbers are absolute.
  exif.text({ExifDirectory::gps, static_cast<std::uint16_t>(tag - 1)}, hemispheres.substr(degrees < 0, 1));
  exif.rationals({ExifDirectory::gps, tag},
                 {{milliseconds / 3'600'000, 1}, {milliseconds / 60'000 % 60, 1}, {milliseconds % 60'000, 1000}});
}

ExifWriter exif_of(const TestPhoto& photo) {
  ExifWriter exif;
  if (photo.camera_make) exif.text({ExifDirectory::image, 0x010F}, *photo.camera_make);
  if (photo.camera_model) exif.text({ExifDirectory::image, 0x0110}, *photo.camera_model);
  if (photo.orientation) exif.integer({ExifDirectory::image, 0x0112}, *photo.orientation);
  if (photo.taken_at) exif.text({ExifDirectory::exif, 0x9003}, *photo.taken_at);
  if (photo.position) {
    add_coordinate(exif, kGpsLatitude, (*photo.position)[0], "NS");
    add_coordinate(exif, kGpsLongitude, (*photo.position)[1], "EW");
  }
  return exif;
}

// Goes through files because the tools work on paths, and picks the encoder from the extension of
// the result.
std::string convert_png(const std::string& png, const std::string& extension) {
  const TemporaryFolder folder;
  const Path source = make_file(folder / "source.png", png);
  const Path result = folder / ("result." + extension);
  if (extension == "avif") {
    run_tool({"heif-enc", {"--avif", "-q", "90", "-o", result, source}});
  } else if (extension.starts_with("hei")) {
    run_tool({"heif-enc", {"-q", "90", "-o", result, source}});
  } else {
    run_tool({"ffmpeg", {"-v", "error", "-i", source, result}});
  }
  return read_file(result);
}

// ExifTool rewrites the result in place, so the bytes are read back from the same path.
std::string with_exif_of(const std::string& jpeg, const std::string& file, const std::string& extension) {
  const TemporaryFolder folder;
  const Path result = make_file(folder / ("result." + extension), file);
  run_tool({"exiftool", {"-q", "-tagsFromFile", make_file(folder / "source.jpg", jpeg), "-exif:all", result}});
  return read_file(result);
}

/// None for the extensions that get a JPEG.
std::optional<std::string> encode_by_extension(const Image& image, const std::string& extension) {
  if (extension == "png") return encode_png(image);
  if (extension == "webp") return encode_lossless_webp(image);
  // These start from a PNG, which loses nothing, so only the last step can change the colours.
  for (const char* converted : {"gif", "bmp", "tif", "tiff", "heic", "heif", "avif"})
    if (extension == converted) return convert_png(encode_png(image), extension);
  return std::nullopt;
}

}  // namespace

Image test_image(const TestPhoto& photo) {
  constexpr Rgb kQuarters[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};
  Image image = Image::blank({photo.width, photo.height});
  // Doubling before the division picks the half: of 48 rows, row 23 gives 46 / 48 = 0 and row 24
  // gives 48 / 48 = 1. With an odd count the middle row belongs to the upper half.
  for (std::size_t y = 0; y < image.height; ++y)
    for (std::size_t x = 0; x < image.width; ++x)
      std::ranges::copy(photo.color.value_or(kQuarters[2 * y / image.height][2 * x / image.width]), image.at(x, y));
  return image;
}

Path make_photo(const Path& path, const TestPhoto& photo) {
  const Image image = test_image(photo);
  const ExifWriter exif = exif_of(photo);
  const std::string extension = to_ascii_lower(file_extension(path).value_or(""));
  const auto other = encode_by_extension(image, extension);
  if (exif.empty()) return make_file(path, other ? *other : encode_jpeg(image, kQuality));
  // The tags are written into a JPEG whatever the format. Another format then takes them over from
  // it, while a JPEG is written as it is.
  const std::string jpeg = exif.insert_into(encode_jpeg(image, kQuality));
  return make_file(path, other ? with_exif_of(jpeg, *other, extension) : jpeg);
}

Path make_video(const Path& path, const TestVideo& video) {
  auto command = FfmpegCommand::ffmpeg().add({"-v", "error", "-f", "lavfi", "-i"});
  command.add({fmt::format("testsrc2=s={}x{}:r=25:d={}", video.width, video.height, video.seconds)});
  if (video.with_sound) command.add({"-f", "lavfi", "-i", fmt::format("sine=d={}", video.seconds)});
  // make_file creates the folders first, as ffmpeg would not. The caller's options follow the
  // inputs, so they apply to the output.
  command.add({"-threads", "1"}).add(video.options).output(make_file(path), container_format_for(path));
  run_tool(command.command());
  return path;
}

std::string exif_tool(const Path& file, const std::vector<std::string>& tags) {
  // "-n" prints numbers instead of words, "-s3" bare values without tag names, and "-f" a "-" for
  // an absent tag, so the answer keeps one place for each tag.
  std::vector<std::string> arguments{"-n", "-s3", "-f"};
  for (const std::string& tag : tags) arguments.push_back("-" + tag);
  arguments.push_back(file);
  const ProcessOutput output = run_process({"exiftool", arguments}, kNoTimeLimit);
  EXPECT_EQ(output.exit_code, 0) << output.standard_error;
  return replace_all(trim(output.standard_output), "\n", " | ");
}

std::string grey_jpeg_claiming(PixelSize size) {
  // JPEG stores numbers with the high byte first: 300 becomes 0x01 0x2C. Only 16 bits fit, so a
  // side can be at most 65535.
  const auto two_bytes = [](std::uint32_t value) {
    return std::string{static_cast<char>(value >> 8), static_cast<char>(value)};
  };
  std::string jpeg = "\xFF\xD8";
  // All quantisers 1; one component; a Huffman table of a single code for its differences and one for its end of block.
  jpeg += "\xFF\xDB" + two_bytes(67) + std::string(1, '\0') + std::string(64, '\1');
  // A segment's length counts its own two bytes but not the marker: 2 + 1 + 2 + 2 + 1 + 3 = 11.
  jpeg += "\xFF\xC0" + two_bytes(11) + "\x08" + two_bytes(size.height) + two_bytes(size.width) + "\x01\x01\x11";
  // A zero byte is appended by count, since a plain literal would end at it.
  jpeg += std::string(1, '\0');
  for (const char table : {'\x00', '\x10'}) jpeg += "\xFF\xC4" + two_bytes(20) + table + '\1' + std::string(16, '\0');
  jpeg += "\xFF\xDA" + two_bytes(8) + std::string("\x01\x01\0\0\x3F\0", 6) + std::string(4, '\0') + "\xFF\xD9";
  return jpeg;
}

testing::AssertionResult has_color(const Image& image, std::uint32_t x, std::uint32_t y, Rgb color) {
  // Checked before the pixel is addressed, so a picture that came out too small fails with its
  // size.
  if (x >= image.width || y >= image.height)
    return testing::AssertionFailure() << "the picture is only " << image.width << " × " << image.height;
  const std::uint8_t* pixel = image.at(x, y);
  if (std::equal(color.begin(), color.end(), pixel, [](int a, int b) { return std::abs(a - b) <= kColorTolerance; }))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << fmt::format("the pixel is {}, {}, {}", pixel[0], pixel[1], pixel[2]);
}

// folder_ is declared before search_path_, so its path exists when PATH is built. The script cuts
// PATH up to and including this folder before it looks for the real tool, or it would find itself.
// The empty loop leaves the last argument in `$last`.
StandInTool::StandInTool(std::string_view name, std::string_view script)
    : search_path_("PATH", folder_.path().string() + ":" + environment_variable("PATH").value_or("")) {
  make_script(folder_ / name, fmt::format("real=$(PATH=${{PATH#*{}:}} command -v {})\nfor last; do :; done\n{}",
                                          folder_.path().string(), name, script));
}

}  // namespace grove
