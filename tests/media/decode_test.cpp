/*
 * Runs the decoders over photos made on the spot, by make_photo or by ffmpeg, and over stored
 * files, and compares sizes, pixels and the text of refusals. expect_quarters shows by the colour
 * in each quarter whether a picture was turned, mirrored or laid out wrongly, while psnr measures
 * likeness where two ways of reducing cannot agree to the bit. The tests of limits pair each
 * refusal with a file that must still pass, or with a bound on memory, so that neither refusing
 * everything nor refusing too late would go unseen.
 */
#include "media/decode.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "media/classification.h"
#include "media/encode.h"
#include "media/metadata.h"
#include "platform/process.h"
#include "support/peak_memory.h"
#include "support/test_media.h"

namespace grove {
namespace {

constexpr const char* kExtensions[] = {"jpg", "png", "gif", "bmp", "tif", "webp", "heic", "avif"};

// The peak signal-to-noise ratio in decibels, over all channels of all pixels. 36 dB is a mean
// squared error of about 16, or some four steps of 255 a channel. Equal images divide by zero and
// give infinity, which passes any lower bound. If the second image holds fewer values, at()
// throws.
double psnr(const Image& one, const Image& other) {
  double sum = 0;
  for (std::size_t i = 0; i < one.pixels.size(); ++i) sum += std::pow(one.pixels[i] - other.pixels.at(i), 2);
  return 10 * std::log10(255.0 * 255 * static_cast<double>(one.pixels.size()) / sum);
}

// The colours go from top left to top right, then bottom left to bottom right. Each is looked for
// in the middle of its quarter, away from the blurred seams: at a width of 130, in columns 130 * 1
// / 4 = 32 and 130 * 3 / 4 = 97.
void expect_quarters(const Image& image, const std::array<Rgb, 4>& colors) {
  for (std::uint32_t i = 0; i < 4; ++i)
    EXPECT_TRUE(has_color(image, image.width * (1 + i % 2 * 2) / 4, image.height * (1 + i / 2 * 2) / 4, colors[i]))
        << i;
}

// A library that writes the environment while another thread starts a process can give that process a broken one.
TEST(Decode, LeavesTheEnvironmentAsItWas) {
  const TemporaryFolder folder;
  std::vector<Path> photos;
  for (const std::string extension : kExtensions) photos.push_back(make_photo(folder / ("photo." + extension)));
  const auto variables = [] {
    std::vector<std::string> all;
    for (char** variable = environ; *variable != nullptr; ++variable) all.emplace_back(*variable);
    // set_symmetric_difference below needs sorted ranges, and a mere change of order in the
    // environment is no change of its content.
    std::ranges::sort(all);
    return all;
  };

  const std::vector<std::string> before = variables();
  for (const Path& photo : photos) decode_image(photo);
  std::vector<std::string> changed;
  // A variable added or removed appears here once, a changed one twice, with its old and its new
  // value.
  std::ranges::set_symmetric_difference(variables(), before, std::back_inserter(changed));
  EXPECT_THAT(changed, IsEmpty());
}

TEST(Decode, ReadsEveryFormatByItsContent) {
  const TemporaryFolder folder;
  for (const std::string extension : kExtensions) {
    SCOPED_TRACE(extension);
    const Path photo = make_photo(folder / ("a." + extension), {.width = 130, .height = 66});
    // Every format gets the name b.jpg, so its content alone can tell what it is.
    const Path misnamed = make_file(folder / "b.jpg", read_file(photo));

    EXPECT_EQ(read_image_size(misnamed, 1), (PixelSize{130, 66}));
    expect_quarters(decode_image(misnamed).image, {kRed, kGreen, kBlue, kWhite});
    // The longer edge becomes 20 and the other follows: 66 * 20 / 130 = 10.15, so 10. full_size
    // still tells the size before the reduction.
    const DecodedImage reduced = decode_image(misnamed, {.max_edge = 20});
    EXPECT_EQ(reduced.full_size, (PixelSize{130, 66}));
    EXPECT_EQ(reduced.image.size(), (PixelSize{20, 10}));
    expect_quarters(reduced.image, {kRed, kGreen, kBlue, kWhite});
    // At three bytes a pixel the picture takes 130 * 66 * 3 = 25,740 bytes, just over this bound.
    // Only the start of the text is compared, as the rest depends on the picture.
    EXPECT_THAT(failure_of([&] { decode_image(misnamed, {.max_bytes = 20'000}); }),
                StartsWith("Bild überschreitet Sicherheits-/Speicherlimit: "));
  }
}

TEST(Decode, RefusesAnEnormousFileUnreadUnlessItsPagesLieApart) {
  const TemporaryFolder folder;
  const auto padded = [](const Path& path) {
    // Growing a file this way adds zeros without writing them, which most file systems keep as a
    // hole. 2 << 30 bytes are the 2048 MiB that the refusal names.
    std::filesystem::resize_file(path, std::uint64_t{2} << 30);
    return path;
  };
  // The bare start of a JPEG, a file that becomes nothing but zeros, and a whole bitmap with zeros
  // behind it: the size is refused whatever the file begins with.
  for (const Path& path :
       {make_file(folder / "a.jpg", "\xFF\xD8\xFF"), make_file(folder / "zeros.jpg"), make_photo(folder / "a.bmp")}) {
    EXPECT_EQ(failure_of([&] { decode_image(padded(path)); }),
              "Bild überschreitet Sicherheits-/Speicherlimit: 2048 MiB");
  }
  // A TIFF finds its pages by offsets that may point anywhere in the file, so its length says
  // little about its picture, and the same padding must not count against it.
  EXPECT_NO_THROW(decode_image(padded(make_photo(folder / "pages.tif"))));
}

// Decoders give colour, so a grey file holds a third of the picture that it becomes.
TEST(Decode, TheBoundHoldsThePictureAsItIsMadeWhateverTheFilesDepth) {
  const TemporaryFolder folder;
  const Path huge = make_file(folder / "huge.jpg", grey_jpeg_claiming({23'000, 23'000}));
  const Path large = make_file(folder / "large.jpg", grey_jpeg_claiming({12'000, 12'000}));
  const std::string refusal = "Bild überschreitet Sicherheits-/Speicherlimit: ";
  // In three channels 23000 × 23000 takes 1,587,000,000 bytes, though the grey file stands for a
  // third of that. The editor's bound is the wider one: 12000 × 12000, or 432,000,000 bytes, is
  // refused by decode_image at its defaults and yet loads as a crop source at the end of this
  // test.
  EXPECT_EQ(failure_of([&] { load_crop_source(huge, *classify_media_file(huge)); }), refusal + "23000 × 23000 px");
  EXPECT_EQ(failure_of([&] { decode_image(large); }), refusal + "12000 × 12000 px");

  // Reduced as it is read, it holds little.
  const DecodedImage reduced = decode_image(large, {.max_edge = 512});
  EXPECT_EQ(reduced.image.size(), (PixelSize{512, 512}));
  EXPECT_TRUE(has_color(reduced.image, 100, 100, {128, 128, 128}));
  EXPECT_EQ(load_crop_source(large, *classify_media_file(large)).size(), (PixelSize{12'000, 12'000}));
}

// The library decodes a HEIF picture by the size that its coded data give, and lays out a grid or an overlay by the
// size that its own data give, whatever size the file declares for the picture.
TEST(Decode, AHeifFileIsBoundByThePictureThatItCodesNotByTheSizeThatItDeclares) {
  const Path files = Path(FRAMEGROVE_SOURCE_DIR) / "tests/media/files";
  const std::string refusal = "Bild überschreitet Sicherheits-/Speicherlimit: ";
  // Made ahead of the loop, so that memory taken by any of the refused files counts.
  const PeakMemory memory;
  // Judged by its claim, each file would pass: 12000 × 16 needs 576,000 bytes, while the coded
  // 12000 × 12000 needs 432,000,000. The refusal still names the declared size, which is why that
  // stands beside each name.
  for (const auto& [name, declared] : {std::pair{"codes-12000x12000-claims-12000x16.heic", "12000 × 16 px"},
                                       {"codes-12000x12000-claims-12000x16.avif", "12000 × 16 px"},
                                       {"lays-out-16384x16320-claims-16384x100.heic", "16384 × 100 px"},
                                       {"overlays-16384x16320-claims-16384x100.heic", "16384 × 100 px"},
                                       {"codes-12000x12000-in-its-data-claims-12000x16.heic", "12000 × 16 px"},
                                       // Reading more than any photo holds would take too long.
                                       {"shares-120000-units-among-100-items.heic", "512 × 512 px"}})
    EXPECT_EQ(failure_of([&] { decode_image(files / name); }), refusal + declared) << name;
  // A refusal that came after the pixels were laid out would give the right text and still fail
  // here.
  EXPECT_LT(memory.gained(), kPreviewDecodeLimit / 8);

  // A grid whose tiles are as it says.
  const DecodedImage grid = decode_image(files / "grid-1024x1024.heic");
  EXPECT_EQ(grid.image.size(), (PixelSize{1024, 1024}));
  EXPECT_TRUE(has_color(grid.image, 1000, 1000, {128, 128, 128}));
}

TEST(Decode, ExpandsEveryKindOfPixel) {
  const TemporaryFolder folder;
  // An even grey survives every conversion below, whether to grey, to a palette or to coarser
  // chroma, so one colour can be expected of all files.
  const Path source = make_photo(folder / "source.png", {.color = Rgb{120, 120, 120}});
  // The +ildct flag makes ffmpeg write an interlaced PNG, and tpad adds two frames, which makes
  // b.webp an animation.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"a.png", {"-pix_fmt", "gray"}},
      {"b.png", {"-pix_fmt", "ya16be"}},
      {"c.png", {"-vf", "split[a][b];[a]palettegen[p];[b][p]paletteuse"}},
      {"d.png", {"-flags", "+ildct"}},
      {"a.tif", {"-pix_fmt", "gray16le"}},
      {"b.tif", {"-pix_fmt", "ya8"}},
      {"c.tif", {"-pix_fmt", "rgba64le"}},
      {"a.webp", {"-pix_fmt", "yuv420p"}},
      {"a.bmp", {"-pix_fmt", "gray"}},
      {"b.webp", {"-vf", "tpad=stop=2", "-c:v", "libwebp_anim"}},
  };
  for (auto [name, arguments] : cases) {
    // ffmpeg applies options to the file named after them, so the input goes in front of the
    // case's own options and the output behind them.
    arguments.insert(arguments.begin(), {"-i", source});
    arguments.push_back(folder / name);
    ASSERT_EQ(run_process({"ffmpeg", arguments}, kNoTimeLimit).exit_code, 0) << name;
    // This is the last pixel of 64 × 48: a wrong row length or a picture cut short shows there
    // first.
    EXPECT_TRUE(has_color(decode_image(folder / name).image, 63, 47, {120, 120, 120})) << name;
  }
}

TEST(Decode, AppliesTheOrientationOnce) {
  const TemporaryFolder folder;
  for (const char* name : {"a.jpg", "a.png", "a.tif", "a.webp"}) {
    SCOPED_TRACE(name);
    const DecodedImage photo = decode_image(make_photo(folder / name, {.orientation = 6}));
    EXPECT_EQ(photo.full_size, (PixelSize{48, 64}));
    // Orientation 6 asks for a quarter turn clockwise, so the stored bottom left, blue, comes to
    // the top left. Turned twice, the picture would be 64 × 48 again and begin with white.
    expect_quarters(photo.image, {kBlue, kRed, kWhite, kGreen});
  }
  // A HEIF file turns its picture by its own means, and the tag only repeats that.
  expect_quarters(decode_image(make_photo(folder / "a.heic", {.orientation = 6})).image, {kRed, kGreen, kBlue, kWhite});
}

TEST(Decode, LosslessFormatsKeepAlphaAndDepth) {
  const TemporaryFolder folder;
  // The expected eight-bit values are these divided by 257 and rounded: 40,000 / 257 = 155.6 gives
  // 156, and 128, just under half of 257, gives 0.
  const DeepImage deep{2, 1, kRgba, {1, 258, 32'896, 65'535, 9, 40'000, 128, 30'000}};
  const Image shallow{2, 1, kRgba, {0, 1, 128, 255, 0, 156, 0, 117}};
  EXPECT_EQ(to_eight_bit(deep), shallow);

  const Path deep_file = make_file(folder / "deep.png", encode_png(deep));
  EXPECT_EQ(decode_deep_image(deep_file), deep);
  EXPECT_EQ(decode_image(deep_file).image, shallow);
  for (const std::string& bytes : {encode_png(shallow), encode_lossless_webp(shallow)}) {
    EXPECT_EQ(decode_image(make_file(folder / "shallow", bytes)).image, shallow);
    // A file of eight bits yields no deep image, so a caller has to turn to decode_image for it.
    EXPECT_FALSE(decode_deep_image(folder / "shallow"));
  }
}

TEST(Decode, AReducedPhotoIsCloseToOneResizedFromItsFullSize) {
  SKIP_WITHOUT_SAMPLES();
  for (const char* name :
       {"phone-12mp.jpg", "phone-8mp.jpg", "phone-wide-9mp.jpg", "compact-gps.jpg", "phone-tiled.heic"}) {
    const Path photo = *sample_file("camera") / name;
    const DecodedImage full = decode_image(photo);
    const MediaMetadata metadata = read_photo_metadata(photo);
    EXPECT_EQ(PixelSize(metadata.width, metadata.height), full.image.size()) << name;
    for (const std::uint32_t edge : {330, 512, 1600}) {
      // The long way round: every pixel is read and then resized to the size that fit_inside
      // gives. decode_image must arrive at the same size, or the two could not be compared value
      // by value.
      const Image reference = resize_image(full.image, fit_inside(full.full_size, edge), ResizeFilter::catmull_rom);
      EXPECT_GE(psnr(decode_image(photo, {.max_edge = edge}).image, reference), 36) << name << " at " << edge;
    }
  }
}

TEST(Decode, DamagedFilesFailOrDecodeButDoNoHarm) {
  const TemporaryFolder folder;
  // The seed is fixed, and the standard fixes what mt19937 yields, so each run damages the files
  // alike and a failure can be repeated.
  std::mt19937 random(1);
  for (const std::string extension : kExtensions) {
    TestPhoto photo;
    // The formats other than GIF and BMP also carry a date and a position, so that the damage can
    // strike their metadata too.
    if (extension != "gif" && extension != "bmp") photo = {.taken_at = "2019:05:03 10:11:12", .position = {{1, 2}}};
    const std::string whole = read_file(make_photo(folder / ("whole." + extension), photo));
    for (int round = 0; round < 100; ++round) {
      // Every fourth round cuts the file short as well. At least one byte is left, since the line
      // below takes a remainder by the length.
      std::string bytes = round % 4 == 0 ? whole.substr(0, 1 + random() % whole.size()) : whole;
      // Keeping to the first 700 bytes aims at headers and metadata, where a wrong value misleads
      // a reader more than it would among the pixels.
      for (int i = 0; i < 3; ++i)
        bytes[random() % std::min<std::size_t>(bytes.size(), 700)] = static_cast<char>(random());
      const Path damaged = make_file(folder / "damaged", bytes);
      // This stands outside ignoring_failure on purpose: damaged metadata may yield nothing but
      // must not throw, whereas decoding may fail.
      read_photo_metadata(damaged);
      ignoring_failure(
          [&] { EXPECT_LE(decode_image(damaged, {.max_bytes = 1 << 20, .max_edge = 32}).image.width, 32U); });
    }
  }
}

TEST(Decode, TheEditorsSourceFallsBackOnFfmpegAndLeavesNothingBehind) {
  const TemporaryFolder folder;
  const MediaClass photo = *classify_media_file("a.jpg");
  create_folders(folder / "temp");
  // Temporary files go to a folder of the test's own, so the last line can tell whether any of the
  // loads, failed or not, left one behind.
  const ScopedVariable temp("TMPDIR", folder / "temp");

  // A portable pixmap is a short header, here 64 × 48 with a maximum of 255, followed by plain RGB
  // bytes. Under the name of a JPEG it needs the way through ffmpeg, and being lossless it can be
  // compared exactly.
  const Path portable_pixmap = make_file(folder / "a.jpg", "P6\n64 48\n255\n" + std::string(test_image().bytes()));
  EXPECT_EQ(load_crop_source(portable_pixmap, photo), test_image());
  EXPECT_THAT(failure_of([&] { load_crop_source(make_file(folder / "b.jpg", "no picture at all"), photo); }),
              StartsWith("FFmpeg Dekodierung fehlgeschlagen: "));
  EXPECT_THAT(failure_of([&] { load_crop_source(folder / "c.jpg", photo); }),
              StartsWith("Bild öffnen fehlgeschlagen: "));
  // No such file exists: the class alone settles the refusal.
  EXPECT_EQ(failure_of([&] { load_crop_source("a.mp4", *classify_media_file("a.mp4")); }),
            "Videos werden für den Bildausschnitt nicht unterstützt.");
  EXPECT_TRUE(std::filesystem::is_empty(folder / "temp"));
}

}  // namespace
}  // namespace grove
