#include <libheif/heif.h>

#include <algorithm>
#include <map>

#include "base/owned.h"
#include "media/codecs/image_reader.h"
#include "media/heif_items.h"

namespace grove {
namespace {

/// The coded planes, and the steps of their conversion to RGB.
constexpr std::uint64_t kWorkingBytesPerPixel = 5;

void check(const heif_error& error) {
  if (error.code != heif_error_Ok) throw Failure(error.message);
}

/// Longer than any side that a picture may have, and short enough that the working bytes of its square are a number.
constexpr std::uint64_t kLargest = 1 << 20;

/// Reads a parameter set or a sequence header bit by bit, the most significant first.
class Bits {
 public:
  explicit Bits(std::string bytes) : bytes_(std::move(bytes)) {}

  std::uint64_t take(std::size_t count) {
    if (count > bytes_.size() * 8 - std::min(position_, bytes_.size() * 8)) fail("Unerwartetes Dateiende");
    std::uint64_t value = 0;
    for (std::size_t end = position_ + count; position_ < end; ++position_)
      value = value << 1 | (static_cast<std::uint8_t>(bytes_[position_ / 8]) >> (7 - position_ % 8) & 1);
    return value;
  }

  void skip(std::size_t count) { position_ += count; }

  /// An unsigned exponential-Golomb number. One too large to be a size counts as the largest.
  std::uint64_t take_golomb() {
    std::size_t zeros = 0;
    while (take(1) == 0) ++zeros;
    constexpr std::size_t kMaxZeros = 31;
    return zeros > kMaxZeros ? kLargest : (std::uint64_t{1} << zeros) - 1 + take(zeros);
  }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

std::uint64_t pixels_of(std::uint64_t width, std::uint64_t height) {
  return std::min(width, kLargest) * std::min(height, kLargest);
}

/// The picture size in an HEVC sequence parameter set, a NAL unit with its header.
std::uint64_t hevc_pixels(const std::string& unit) {
  // Emulation prevention: 00 00 03 stands for 00 00.
  std::string payload;
  for (std::size_t i = 2, zeros = 0; i < unit.size(); ++i) {
    if (zeros >= 2 && unit[i] == 3) {
      zeros = 0;
      continue;
    }
    zeros = unit[i] == 0 ? zeros + 1 : 0;
    payload += unit[i];
  }
  Bits bits(std::move(payload));
  bits.skip(4);
  const std::uint64_t sub_layers = bits.take(3);
  // The general profile, tier and level.
  bits.skip(1 + 96);
  std::vector<std::pair<bool, bool>> present;
  for (std::uint64_t i = 0; i < sub_layers; ++i) present.emplace_back(bits.take(1) == 1, bits.take(1) == 1);
  if (sub_layers > 0) bits.skip(2 * (8 - sub_layers));
  for (const auto& [profile, level] : present) bits.skip((profile ? 88 : 0) + (level ? 8 : 0));
  bits.take_golomb();
  constexpr std::uint64_t kSeparatePlanes = 3;
  if (bits.take_golomb() == kSeparatePlanes) bits.skip(1);
  const std::uint64_t width = bits.take_golomb();
  return pixels_of(width, bits.take_golomb());
}

constexpr std::uint64_t kHevcSequenceParameterSet = 33;

bool is_hevc_sps(const std::string& unit) {
  return !unit.empty() && (static_cast<std::uint8_t>(unit[0]) >> 1 & 0x3F) == kHevcSequenceParameterSet;
}

/// Each unit and each entry of a table costs a read, and a hostile file can consist of empty ones that many items
/// share. One that holds more than any photo does counts as the largest picture, and is refused.
class Steps {
 public:
  bool take() { return ++taken_ <= kMax; }
  bool ran_out() const { return taken_ > kMax; }

 private:
  static constexpr int kMax = 100'000;
  int taken_ = 0;
};

/// The start of a unit, which holds all that we read of it: a unit can be as long as the file.
std::string start_of(const FileRange& unit) {
  constexpr std::uint64_t kMaxBytes = 1024;
  return unit.bytes(0, std::min(unit.size(), kMaxBytes));
}

/// The largest picture that the parameter sets of an `hvcC` box describe.
std::uint64_t hevc_config_pixels(const FileRange& config, Steps& steps) {
  std::uint64_t largest = 0;
  constexpr std::uint64_t kArraysAt = 22;
  std::uint64_t at = kArraysAt + 1;
  for (std::uint64_t array = 0, arrays = config.number(kArraysAt, 1); array < arrays; ++array) {
    const std::uint64_t units = config.number(at + 1, 2);
    at += 3;
    for (std::uint64_t i = 0; i < units && steps.take(); ++i) {
      const std::uint64_t length = config.number(at, 2);
      const std::string unit = config.bytes(at + 2, length);
      if (is_hevc_sps(unit)) largest = std::max(largest, hevc_pixels(unit));
      at += 2 + length;
    }
  }
  return largest;
}

/// The largest picture that the parameter sets among an item's coded data describe, which the decoder also obeys.
std::uint64_t hevc_data_pixels(const FileRange& data, std::size_t length_width, Steps& steps) {
  std::uint64_t largest = 0;
  for (FileRange rest = data; rest.size() > 0 && steps.take();) {
    const std::uint64_t length = rest.number(0, length_width);
    // The data may go on in another extent.
    if (!rest.holds(length_width, length)) break;
    const FileRange unit = rest.part(length_width, length);
    if (unit.size() > 0 && is_hevc_sps(unit.bytes(0, 1))) largest = std::max(largest, hevc_pixels(start_of(unit)));
    rest = rest.from(length_width + length);
  }
  return largest;
}

/// An AV1 number in little-endian base 128.
std::uint64_t take_leb128(FileRange& rest) {
  std::uint64_t value = 0;
  constexpr int kMaxBytes = 8;
  for (int i = 0; i < kMaxBytes; ++i) {
    const std::uint64_t byte = rest.number(0, 1);
    rest = rest.from(1);
    value |= (byte & 0x7F) << (7 * i);
    if ((byte & 0x80) == 0) break;
  }
  return value;
}

/// The largest frame size in an AV1 sequence header, without its OBU header.
std::uint64_t av1_pixels(std::string header) {
  Bits bits(std::move(header));
  bits.skip(4);
  if (bits.take(1) == 1) {
    // A reduced header, for a still picture.
    bits.skip(5);
  } else {
    bool has_decoder_model = false;
    std::size_t delay_width = 0;
    if (bits.take(1) == 1) {
      bits.skip(64);
      if (bits.take(1) == 1) bits.take_golomb();
      has_decoder_model = bits.take(1) == 1;
      if (has_decoder_model) {
        delay_width = bits.take(5) + 1;
        bits.skip(32 + 5 + 5);
      }
    }
    const bool has_display_delay = bits.take(1) == 1;
    for (std::uint64_t i = 0, points = bits.take(5) + 1; i < points; ++i) {
      bits.skip(12);
      constexpr std::uint64_t kLevelsWithoutTier = 7;
      if (bits.take(5) > kLevelsWithoutTier) bits.skip(1);
      if (has_decoder_model && bits.take(1) == 1) bits.skip(2 * delay_width + 1);
      if (has_display_delay && bits.take(1) == 1) bits.skip(4);
    }
  }
  const std::size_t width_bits = bits.take(4) + 1;
  const std::size_t height_bits = bits.take(4) + 1;
  const std::uint64_t width = bits.take(width_bits) + 1;
  return pixels_of(width, bits.take(height_bits) + 1);
}

/// The largest frame that the sequence headers among AV1 OBUs describe.
std::uint64_t av1_obu_pixels(const FileRange& obus, Steps& steps) {
  constexpr std::uint64_t kSequenceHeader = 1;
  std::uint64_t largest = 0;
  for (FileRange rest = obus; rest.size() > 0 && steps.take();) {
    const std::uint64_t head = rest.number(0, 1);
    rest = rest.from((head & 0x04) != 0 ? 2 : 1);
    const std::uint64_t length = (head & 0x02) != 0 ? take_leb128(rest) : rest.size();
    if (!rest.holds(0, length)) break;
    const FileRange unit = rest.part(0, length);
    if ((head >> 3 & 0xF) == kSequenceHeader) largest = std::max(largest, av1_pixels(start_of(unit)));
    rest = rest.from(unit.size());
  }
  return largest;
}

/// The size that a grid or an overlay item's own data give to the picture that it lays out.
std::uint64_t layout_pixels(const FileRange& data, std::uint64_t size_at) {
  const std::size_t width = (data.number(1, 1) & 1) != 0 ? 4 : 2;
  return pixels_of(data.number(size_at, width), data.number(size_at + width, width));
}

/// The `hvcC` box of each item that has one.
std::map<std::uint64_t, FileRange> hevc_configs(const FileRange& ipma, const std::vector<Box>& properties,
                                                Steps& steps) {
  BoxFields table(ipma);
  const bool has_wide_indexes = (ipma.number(3, 1) & 1) != 0;
  std::map<std::uint64_t, FileRange> configs;
  for (std::uint64_t i = 0, count = table.take(4); i < count && steps.take(); ++i) {
    const std::uint64_t id = table.take(table.version() < 1 ? 2 : 4);
    for (std::uint64_t j = 0, associated = table.take(1); j < associated && steps.take(); ++j) {
      // Counted from 1; 0 is none.
      const std::uint64_t index = has_wide_indexes ? table.take(2) & 0x7FFF : table.take(1) & 0x7F;
      if (index > 0 && index <= properties.size() && properties[index - 1].type == "hvcC")
        configs.emplace(id, properties[index - 1].content);
    }
  }
  return configs;
}

/// The largest picture that decoding the file can make, in pixels: what its coded data and its grids say, which is
/// what the library allocates by, whatever size the file declares for its pictures.
std::uint64_t largest_coded_pixels(const FileRange& file) {
  const std::vector<Box> meta = read_heif_meta(file);
  const std::vector<Box> item_properties = read_boxes(content_of(meta, "iprp"));
  const std::vector<Box> properties = read_boxes(content_of(item_properties, "ipco"));
  std::uint64_t largest = 0;
  Steps steps;
  for (const Box& property : properties) {
    if (property.type == "hvcC") largest = std::max(largest, hevc_config_pixels(property.content, steps));
    constexpr std::uint64_t kConfigObusAt = 4;
    if (property.type == "av1C")
      largest = std::max(largest, av1_obu_pixels(property.content.from(kConfigObusAt), steps));
  }

  const auto configs = hevc_configs(content_of(item_properties, "ipma"), properties, steps);
  const auto data = locate_heif_items(file, meta);
  for (const HeifItem& item : read_heif_items(meta)) {
    const auto found = data.find(item.id);
    if (found == data.end() || !steps.take()) continue;
    const FileRange& coded = found->second;
    // After the numbers of rows and columns, or the colour of the canvas.
    if (item.type == "grid") largest = std::max(largest, layout_pixels(coded, 4));
    if (item.type == "iovl") largest = std::max(largest, layout_pixels(coded, 10));
    if (item.type == "av01") largest = std::max(largest, av1_obu_pixels(coded, steps));
    const auto config = item.type == "hvc1" ? configs.find(item.id) : configs.end();
    constexpr std::uint64_t kLengthWidthAt = 21;
    if (config != configs.end())
      largest = std::max(largest, hevc_data_pixels(coded, (config->second.number(kLengthWidthAt, 1) & 3) + 1, steps));
  }
  return steps.ran_out() ? pixels_of(kLargest, kLargest) : largest;
}

struct FileCursor {
  const Descriptor& file;
  std::int64_t size;
  std::int64_t position = 0;
};

FileCursor& cursor_of(void* data) {
  return *static_cast<FileCursor*>(data);
}

constexpr heif_reader kCursorFunctions{
    .reader_api_version = 1,
    .get_position = [](void* data) { return cursor_of(data).position; },
    .read = [](void* bytes, std::size_t count, void* data) -> int {
      FileCursor& cursor = cursor_of(data);
      const auto read =
          ignoring_failure([&] { return cursor.file.read_at(cursor.position, {static_cast<char*>(bytes), count}); });
      cursor.position += static_cast<std::int64_t>(count);
      return read != count;
    },
    .seek = [](std::int64_t position, void* data) -> int {
      cursor_of(data).position = position;
      return position < 0;
    },
    .wait_for_file_size =
        [](std::int64_t size, void* data) {
          return size <= cursor_of(data).size ? heif_reader_grow_status_size_reached
                                              : heif_reader_grow_status_size_beyond_eof;
        },
};

class HeifReader : public WholeImageReader {
 public:
  explicit HeifReader(const Descriptor& file) : cursor_{file, static_cast<std::int64_t>(file.size())} {
    check(heif_context_read_from_reader(context_.get(), &kCursorFunctions, &cursor_, nullptr));
    heif_image_handle* handle = nullptr;
    check(heif_context_get_primary_image_handle(context_.get(), &handle));
    handle_.reset(handle);

    header_.size = {static_cast<std::uint32_t>(heif_image_handle_get_width(handle)),
                    static_cast<std::uint32_t>(heif_image_handle_get_height(handle))};
    header_.bytes_per_pixel = heif_image_handle_has_alpha_channel(handle) ? kRgba : kRgb;
    // The library decodes what is coded, which a hostile file can make far larger than what it declares.
    header_.working_bytes =
        std::max(header_.pixel_count(), largest_coded_pixels(FileRange(file))) * kWorkingBytesPerPixel;
    header_.is_upright = true;
  }

  RowLayout start(const RowRequest&) override {
    // A grid names its size a second time. Tiles and cropped pictures are coded a little larger than they are shown.
    constexpr std::uint32_t kSlack = 1024;
    const std::uint32_t longest = std::max(header_.size.width, header_.size.height);
    heif_context_set_maximum_image_size_limit(context_.get(), static_cast<int>(longest + kSlack));

    const Owned<heif_decoding_options, heif_decoding_options_free> options(heif_decoding_options_alloc());
    options->convert_hdr_to_8bit = true;
    const auto chroma = header_.bytes_per_pixel == kRgba ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB;
    heif_image* image = nullptr;
    check(heif_decode_image(handle_.get(), &image, heif_colorspace_RGB, chroma, options.get()));
    image_.reset(image);

    int stride = 0;
    const std::uint8_t* pixels = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    deliver(pixels, stride,
            {static_cast<std::uint32_t>(heif_image_get_width(image, heif_channel_interleaved)),
             static_cast<std::uint32_t>(heif_image_get_height(image, heif_channel_interleaved))});
    return {.channels = header_.bytes_per_pixel};
  }

 private:
  FileCursor cursor_;
  Owned<heif_context, heif_context_free> context_{heif_context_alloc()};
  Owned<heif_image_handle, heif_image_handle_release> handle_;
  Owned<heif_image, heif_image_release> image_;
};

}  // namespace

std::unique_ptr<ImageReader> read_heif(const Descriptor& file) {
  // Left to itself, the library would set itself up on first use, which is not safe on several threads at once.
  [[maybe_unused]] static const heif_error started = heif_init(nullptr);
  return std::make_unique<HeifReader>(file);
}

}  // namespace grove
