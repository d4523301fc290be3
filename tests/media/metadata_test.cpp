/*
 * Follows metadata from files to the fields of MediaMetadata. ExifWriter plants single tags in a
 * JPEG, for values that no tool would write; ExifTool, ffmpeg and make_photo supply ordinary
 * files, and a scripted ffprobe supplies odd reports. Much of it concerns the capture time, which
 * falls back from the file's own data to its name, then to its file time and last to the moment of
 * the scan, with date_source telling which one won. The tests of CaptureDates go to the parsers
 * beneath directly.
 */
#include "media/metadata.h"

#include <fmt/ranges.h>

#include "base/text.h"
#include "media/capture_dates.h"
#include "media/encode.h"
#include "media/exif_copy.h"
#include "platform/process.h"
#include "support/exif_writer.h"
#include "support/test_media.h"

namespace grove {
namespace {

using enum ExifDirectory;
using testing::DoubleNear;
using testing::Optional;

constexpr Epoch kMorning = 1'556'878'272;  // 2019-05-03 10:11:12 UTC
// 2019-05-03 12:00:00 UTC. A date without an hour, as from a file name, is also placed at noon.
constexpr Epoch kNoon = 1'556'884'800;
constexpr Epoch kScanned = -143'472'600;  // 1965-06-15 10:30:00 UTC

// It returns nothing because ASSERT_EQ demands that. A failure ends this helper and marks the test
// as failed, but the caller goes on.
void run_exiftool(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"-q", "-overwrite_original"});
  const ProcessOutput output = run_process({"exiftool", std::move(arguments)}, kNoTimeLimit);
  ASSERT_EQ(output.exit_code, 0) << output.standard_error;
}

class Metadata : public testing::Test {
 protected:
  // The class comes from the file's name, so a file holding no picture can still pass as a photo
  // or a video. The last argument says whether a date in the name may count.
  static MediaMetadata extract(const Path& file, bool dates_from_names = true) {
    return extract_media_metadata(file, *classify_media_file(file), dates_from_names);
  }

  // Each call overwrites photo.jpg, so a test can add tags to one writer and read again.
  MediaMetadata extract(const ExifWriter& values) {
    return extract(make_file(folder / "photo.jpg", values.insert_into(encode_jpeg(test_image(), 80))));
  }

  TemporaryFolder folder;
};

TEST_F(Metadata, ComesFromAllFiveContainers) {
  const TestPhoto photo{.taken_at = "2019:05:03 10:11:12", .position = {{-33.5, 151.25}}, .camera_model = "Box 3"};
  for (const char* name : {"a.jpg", "a.tif", "a.png", "a.webp", "a.heic", "a.avif"}) {
    SCOPED_TRACE(name);
    const MediaMetadata metadata = extract(make_photo(folder / name, photo));
    EXPECT_EQ(PixelSize(metadata.width, metadata.height), (PixelSize{64, 48}));
    EXPECT_EQ(metadata.taken_at, kMorning);
    EXPECT_EQ(metadata.date_source, "exif");
    EXPECT_EQ(metadata.camera_model, "Box 3");
    // 33.5° and 151.25° are whole minutes, 30 and 15, and exact in binary, so they can be compared
    // without a tolerance.
    EXPECT_EQ(metadata.lat, -33.5);
    EXPECT_EQ(metadata.lon, 151.25);
  }
}

TEST_F(Metadata, RendersTheCamerasValues) {
  ExifWriter values;
  // The explicit lengths keep the zero bytes, at which a plain literal would end. Padding by
  // spaces and zeros is trimmed, and an empty text counts as no value.
  values.text({image, 0x010F}, std::string_view(" Maker \0\0  \0", 12)).text({image, 0x0110}, "");
  values.text({exif, 0xA434}, std::string_view("50\xB5 \"a\"\0b", 9)).integer({exif, 0x8827}, 400);
  values.rationals({exif, 0x829D}, {{28, 10}}).rationals({exif, 0x920A}, {{50, 1}});
  const MediaMetadata metadata = extract(values);
  EXPECT_EQ(metadata.camera_make, "Maker");
  EXPECT_EQ(metadata.camera_model, std::nullopt);
  // A byte outside ASCII and a quotation mark are escaped, and a zero byte within the text splits
  // it into parts, joined by a quoted comma.
  EXPECT_EQ(metadata.lens_model, R"(50\xb5 \"a\"", "b)");
  EXPECT_EQ(metadata.iso, 400U);
  EXPECT_EQ(metadata.aperture, "f/2.8");
  EXPECT_EQ(metadata.focal_length, "50 mm");
  EXPECT_EQ(extract(ExifWriter().rationals({exif, 0x829D}, {{0, 0}})).aperture, std::nullopt);

  // Below a second the time is shown as one over its inverse: 10 / 2500 gives 1/250, and 3 / 10
  // gives 1/3.33. From a second on it is a decimal. Zero over one keeps a text of its own, and a
  // zero denominator gives none.
  const std::pair<std::array<std::uint32_t, 2>, std::optional<std::string>> exposures[] = {
      {{10, 2500}, "1/250 s"}, {{3, 10}, "1/3.3333333333333335 s"}, {{3, 2}, "1.5 s"}, {{0, 1}, "0/1 s"}, {{1, 0}, {}}};
  for (const auto& [time, text] : exposures)
    EXPECT_EQ(extract(ExifWriter().rationals({exif, 0x829A}, {time})).shutter_speed, text);
}

TEST_F(Metadata, TheSizeIsUprightAndFromTheHeaderUnlessItCannotBeRead) {
  ExifWriter values;
  // The width tag of 4000 is ignored since the JPEG's header gives 64 × 48, and orientation 6
  // turns that to 48 × 64.
  const MediaMetadata by_header = extract(values.integer({image, 0x0112}, 6).integer({exif, 0xA002}, 4000));
  EXPECT_EQ(PixelSize(by_header.width, by_header.height), (PixelSize{48, 64}));
  EXPECT_EQ(by_header.orientation, 6U);
  values.integer({exif, 0xA003}, 3000);
  // Nothing but the start of a JPEG and its EXIF data, so there is no header to give a size. The
  // tags' 4000 × 3000 are used instead, and turned upright as well.
  const MediaMetadata by_tags = extract(make_file(folder / "cut.jpg", values.insert_into("\xFF\xD8")));
  EXPECT_EQ(PixelSize(by_tags.width, by_tags.height), (PixelSize{3000, 4000}));
}

TEST_F(Metadata, TheSizeIsThePicturesOwnWhateverItsTagsSay) {
  // As an editor leaves them behind: the camera's size on a cropped picture.
  const std::tuple<const char*, const char*, PixelSize> photos[] = {
      {"a.jpg", "1", {64, 48}}, {"b.jpg", "6", {48, 64}}, {"a.heic", "1", {64, 48}}};
  for (const auto& [name, orientation, upright] : photos) {
    SCOPED_TRACE(name);
    const Path photo = make_photo(folder / name);
    // The # has ExifTool take the orientation as its raw number instead of a description.
    run_exiftool(
        {"-ExifImageWidth=4032", "-ExifImageHeight=3024", fmt::format("-Orientation#={}", orientation), photo});
    const MediaMetadata metadata = extract(photo);
    EXPECT_EQ(PixelSize(metadata.width, metadata.height), upright);
  }
}

TEST_F(Metadata, KeepsOnlyAPossiblePosition) {
  // The longitude is 0 throughout, so that the latitude decides whether there is a position.
  const auto latitude = [&](const std::vector<std::array<std::uint32_t, 2>>& parts, const char* reference) {
    ExifWriter values;
    values.rationals({gps, kGpsLatitude}, parts).text({gps, kGpsLatitudeRef}, reference);
    return extract(values.rationals({gps, kGpsLongitude}, {{0, 1}, {0, 1}, {0, 1}})).lat;
  };
  // 48 + 8 / 60 + 30 / 3600 = 48.141666. The reference may be padded and in lower case, and S
  // makes the value negative.
  EXPECT_THAT(latitude({{48, 1}, {8, 1}, {3000, 100}}, " s"), Optional(DoubleNear(-48.141666, 1e-6)));
  // Refused in turn: 60 minutes, seconds of 0 / 0, a point one second beyond the pole, and a
  // latitude without its third part.
  EXPECT_FALSE(latitude({{48, 1}, {60, 1}, {0, 1}}, "N"));
  EXPECT_FALSE(latitude({{48, 1}, {8, 1}, {0, 0}}, "N"));
  EXPECT_FALSE(latitude({{90, 1}, {0, 1}, {1, 1}}, "N"));
  EXPECT_FALSE(latitude({{48, 1}, {8, 1}}, "N"));
  // Zero in both directions is what a device without a fix writes, and is taken as no position.
  // The first case shows that a longitude of 0 alone does no harm.
  EXPECT_FALSE(latitude({{0, 1}, {0, 1}, {0, 1}}, "N"));
}

TEST_F(Metadata, TakesThePositionAsPhonesAndExifToolStoreIt) {
  using Parts = std::vector<std::array<std::int32_t, 2>>;
  // Seconds may reach 60 exactly, as 41 + 53 / 60 + 60 / 3600 = 41.9, but not 60.01, and minutes
  // may not reach 60. A zero denominator in any part discards the position.
  const std::pair<Parts, std::optional<double>> cases[] = {
      // 41.9° as ExifTool writes it, with the seconds rounded up.
      {{{41, 1}, {53, 1}, {60, 1}}, 41.9},
      {{{48, 1}, {8, 1}, {3000, 100}}, 48.141666},
      {{{41, 1}, {53, 1}, {6001, 100}}, {}},
      {{{41, 1}, {60, 1}, {0, 1}}, {}},
      {{{41, 1}, {61, 1}, {0, 1}}, {}},
      {{{41, 0}, {53, 1}, {0, 1}}, {}},
      {{{41, 1}, {53, 0}, {0, 1}}, {}},
      {{{41, 1}, {53, 1}, {0, 0}}, {}},
      // Only a signed fraction can hold these.
      {{{-41, 1}, {53, 1}, {0, 1}}, {}},
      {{{41, 1}, {-53, 1}, {0, 1}}, {}},
      {{{41, 1}, {53, 1}, {-1, 1}}, {}},
      {{{41, -1}, {53, 1}, {0, 1}}, {}},
  };
  // Writes the same fractions under either type, with a valid reference and longitude beside them,
  // so that a refusal can come from the latitude alone.
  const auto latitude = [&](const Parts& parts, bool is_signed) {
    ExifWriter values;
    values.text({gps, kGpsLatitudeRef}, "N").rationals({gps, kGpsLongitude}, {{12, 1}, {30, 1}, {0, 1}});
    if (is_signed) {
      values.signed_rationals({gps, kGpsLatitude}, parts);
    } else {
      std::vector<std::array<std::uint32_t, 2>> unsigned_parts;
      for (const auto& [numerator, denominator] : parts)
        unsigned_parts.push_back({static_cast<std::uint32_t>(numerator), static_cast<std::uint32_t>(denominator)});
      values.rationals({gps, kGpsLatitude}, unsigned_parts);
    }
    return extract(values).lat;
  };
  for (const auto& [parts, expected] : cases) {
    const bool has_sign = std::ranges::any_of(parts, [](const auto& part) { return part[0] < 0 || part[1] < 0; });
    for (const bool is_signed : {true, false}) {
      // Cast to unsigned, -41 would be 4,294,967,255, another case than the one meant.
      if (has_sign && !is_signed) continue;
      SCOPED_TRACE(fmt::format("{}, signed: {}", fmt::join(parts, " "), is_signed));
      if (expected) {
        EXPECT_THAT(latitude(parts, is_signed), Optional(DoubleNear(*expected, 1e-6)));
      } else {
        EXPECT_EQ(latitude(parts, is_signed), std::nullopt);
      }
    }
  }
}

// Another program, and the next scan, believe what a copy's EXIF data say: that must be what was read of its original.
TEST_F(Metadata, AnEditedCopyCarriesJustWhatWasReadOfItsOriginal) {
  constexpr std::uint16_t kUndefined = 7;
  // The capture date of 2001 lies behind a directory pointer of an unusual type. The copy must not
  // bring it to light: ExifTool has to find the date of 2013 there and no original date.
  ExifWriter undefined_pointer;
  undefined_pointer.text({image, 0x0132}, "2013:07:07 12:00:00").text({exif, 0x9003}, "2001:02:03 04:05:06");
  undefined_pointer.pointer_type(exif, kUndefined);
  ExifWriter long_reference;
  // Two longitude references contradict each other, an overlong E placed ahead and an ordinary W.
  // The copy has to settle on W, and so on -12.5.
  long_reference.ahead({gps, kGpsLongitudeRef}, 2, 1100, "E" + std::string(1099, '\0'));
  long_reference.text({gps, kGpsLongitudeRef}, "W").text({gps, kGpsLatitudeRef}, "N");
  long_reference.rationals({gps, kGpsLatitude}, {{48, 1}, {0, 1}, {0, 1}});
  long_reference.rationals({gps, kGpsLongitude}, {{12, 1}, {30, 1}, {0, 1}});
  const std::tuple<const char*, const ExifWriter&, std::string> cases[] = {
      {"undefined-pointer.jpg", undefined_pointer, "- | 2013:07:07 12:00:00 | - | -"},
      {"long-reference.jpg", long_reference, "- | - | 48 | -12.5"},
  };
  const std::vector<std::string> tags{"DateTimeOriginal", "ModifyDate", "GPSLatitude", "GPSLongitude"};
  for (const auto& [name, values, told] : cases) {
    SCOPED_TRACE(name);
    const Path original = make_file(folder / name, values.insert_into(encode_jpeg(test_image(), 80)));
    const std::string exif = exif_for_copy(original, {64, 48});
    const Path copy = make_file(folder / "copy.jpg", encode_jpeg(test_image(), 80, JpegChroma::by_quality, exif));
    const MediaMetadata read = read_photo_metadata(original);
    const MediaMetadata copied = read_photo_metadata(copy);
    // Compares the original and its copy through this program's reader; the line below asks
    // ExifTool about the same copy, as an independent witness. There a dash stands for a missing
    // tag.
    EXPECT_EQ(std::tie(copied.taken_at, copied.lat, copied.lon), std::tie(read.taken_at, read.lat, read.lon));
    EXPECT_EQ(exif_tool(copy, tags), told);
  }
}

TEST_F(Metadata, ReadsThePositionThatExifToolWrote) {
  const Path photo = make_photo(folder / "photo.jpg");
  // ExifTool takes the size of the angle and its direction separately here, so the signs expected
  // below must come from the references S and W.
  run_exiftool({"-GPSLatitude=41.9", "-GPSLatitudeRef=S", "-GPSLongitude=12.5", "-GPSLongitudeRef=W", photo});
  const MediaMetadata metadata = extract(photo);
  EXPECT_THAT(metadata.lat, Optional(DoubleNear(-41.9, 1e-9)));
  EXPECT_THAT(metadata.lon, Optional(DoubleNear(-12.5, 1e-9)));
}

TEST_F(Metadata, PlacesCameraPhotosWhereExifToolDoes) {
  SKIP_WITHOUT_SAMPLES();
  // The phone writes signed fractions.
  for (const char* name : {"compact-gps.jpg", "phone-8mp.jpg", "phone-wide-9mp.jpg"}) {
    SCOPED_TRACE(name);
    const Path photo = *sample_file("camera") / name;
    // With -n ExifTool prints plain signed degrees, which parse as numbers without further work.
    const ProcessOutput read =
        run_process({"exiftool", {"-n", "-p", "$GPSLatitude $GPSLongitude", photo}}, kNoTimeLimit);
    const std::vector<std::string_view> degrees = split(trim(read.standard_output), " ");
    // An assertion, since the lines below would read past the end if ExifTool had found no
    // position.
    ASSERT_EQ(degrees.size(), 2U) << read.standard_output;
    const MediaMetadata metadata = extract(photo);
    EXPECT_THAT(metadata.lat, Optional(DoubleNear(parse_number(degrees[0]).value(), 1e-9)));
    EXPECT_THAT(metadata.lon, Optional(DoubleNear(parse_number(degrees[1]).value(), 1e-9)));
  }
}

TEST_F(Metadata, TheCaptureTimeFallsBackStepByStep) {
  ExifWriter values;
  // A date of zeros is no date, so the tag of the file's last change, 0x0132, is used. Once 0x9004
  // is present too, it goes first, as the second extract shows.
  values.text({exif, 0x9003}, "0000:00:00 00:00:00").text({image, 0x0132}, "2019:05:03 12:00:00");
  EXPECT_EQ(extract(values).taken_at, kNoon);
  EXPECT_EQ(extract(values.text({exif, 0x9004}, "2019:05:03 10:11:12")).taken_at, kMorning);

  // The first name also holds a time, 10:11:12, and still gives noon, because the date alone is
  // taken from a name. The file time of 1000 counts when names are ruled out.
  for (const char* name : {"IMG_20190503_101112.jpg", "2019-05-03.avi"}) {
    const Path unreadable = make_file(folder / name, "nothing");
    set_modified_time(unreadable, {1000});
    EXPECT_EQ(extract(unreadable).taken_at, kNoon);
    EXPECT_EQ(extract(unreadable).date_source, "filename");
    EXPECT_EQ(extract(unreadable, false).taken_at, 1000);
    EXPECT_EQ(extract(unreadable, false).date_source, "filesystem");
  }
  // A file that is not there has no time of any kind, which leaves the moment of the scan.
  EXPECT_GT(extract(folder / "absent.jpg").taken_at, kNoon);

  // A file time that the program itself set on an old scan reads back; one of 0 was never set.
  const Path scan = make_file(folder / "scan.jpg", "nothing");
  // ext4 keeps no file time before December 1901.
  const std::pair<Epoch, bool> file_times[] = {
      {kScanned, true}, {-2'000'000'000, true}, {0, false}, {4'133'980'800, false}};
  // The last time lies in 2101, after the years that are accepted. Where a time must not be taken,
  // std::max lets the comparison hold for any moment later than kNoon and fail for an earlier one.
  for (const auto& [set, is_read] : file_times) {
    set_modified_time(scan, {set});
    const Epoch taken = extract(scan, false).taken_at;
    // A time that is not taken leaves the moment of the scan, which is later than any that is.
    EXPECT_EQ(taken, is_read ? set : std::max(taken, kNoon + 1)) << set << " read as " << taken;
  }
}

TEST_F(Metadata, ACaptureTimeBefore1970IsADateAndAZeroedClockIsNone) {
  // The later date in 0x9004 is there to be fallen back on, so a refused original date shows as
  // kMorning.
  const auto taken = [&](const char* original) {
    ExifWriter values;
    const MediaMetadata metadata =
        extract(values.text({exif, 0x9003}, original).text({exif, 0x9004}, "2019:05:03 10:11:12"));
    return std::pair(metadata.taken_at, metadata.date_source);
  };
  EXPECT_EQ(taken("1965:06:15 10:30:00"), std::pair(kScanned, std::string("exif")));
  // Zeros, the starting points of the Unix and the Macintosh clocks, and a year before 1800 all
  // count as a clock that was not set.
  for (const char* zero : {"0000:00:00 00:00:00", "1970:01:01 00:00:00", "1904:01:01 00:00:00", "1799:12:31 23:59:59"})
    EXPECT_EQ(taken(zero), std::pair(kMorning, std::string("exif"))) << zero;

  // The doubled braces are fmt's way of writing single ones in the JSON. The file's name holds a
  // date as well, so a refused container date shows as kNoon from the name.
  const auto of_video = [&](const char* creation_time) {
    const StandInTool ffprobe(
        "ffprobe", fmt::format(R"(echo '{{"format": {{"tags": {{"creation_time": "{}"}}}}}}')", creation_time));
    const MediaMetadata metadata = extract(make_file(folder / "20190503.avi"));
    return std::pair(metadata.taken_at, metadata.date_source);
  };
  EXPECT_EQ(of_video("1965-06-15T10:30:00.000000Z"), std::pair(kScanned, std::string("container")));
  for (const char* zero :
       {"1970-01-01T00:00:00Z", "1904-01-01T00:00:00Z", "1799-12-31T23:59:59Z", "2101-01-01T00:00:00Z"})
    EXPECT_EQ(of_video(zero), std::pair(kNoon, std::string("filename"))) << zero;
}

TEST_F(Metadata, OfAVideoComesFromFfprobe) {
  const MediaMetadata metadata = extract(make_video(
      folder / "a.mp4", {.with_sound = true, .options = {"-metadata", "creation_time=2019-05-03T10:11:12Z"}}));
  EXPECT_EQ(PixelSize(metadata.width, metadata.height), (PixelSize{64, 48}));
  // The test video lasts about half a second; the tolerance allows for the encoder's rounding to
  // whole frames.
  EXPECT_THAT(metadata.duration_sec, Optional(DoubleNear(0.5, 0.1)));
  EXPECT_EQ(metadata.video_codec, "h264");
  EXPECT_EQ(metadata.audio_codec, "aac");
  // ffprobe names the whole family of formats that one demuxer reads, and the text is kept as it
  // comes.
  EXPECT_EQ(metadata.container_format, "mov,mp4,m4a,3gp,3g2,mj2");
  EXPECT_FALSE(metadata.is_interlaced);
  EXPECT_EQ(metadata.taken_at, kMorning);
  EXPECT_EQ(metadata.date_source, "container");
}

// A photo and a video taken together in Berlin sort together, by the clock that the photographer saw.
TEST_F(Metadata, IsTheWallClockWhereTheFileWasMade) {
  // Berlin is two hours ahead of UTC in May. The epochs compared here are clock readings counted
  // as if they were UTC, so 10:11:12 on the wall is kMorning in any zone.
  const ScopedTimeZone berlin("Europe/Berlin");
  constexpr Epoch kInstant = kMorning - 2 * 3600;

  ExifWriter values;
  // EXIF times carry no zone here and are clock readings already, so nothing is added.
  EXPECT_EQ(extract(values.text({exif, 0x9003}, "2019:05:03 10:11:12")).taken_at, kMorning);

  const auto of_video = [&](const char* key, const char* time) {
    const StandInTool ffprobe("ffprobe", fmt::format(R"(echo '{{"format": {{"tags": {{"{}": "{}"}}}}}}')", key, time));
    return extract(make_file(folder / "clip.mp4")).taken_at;
  };
  // creation_time is in UTC, so 08:11:12 has to be moved by the local two hours.
  EXPECT_EQ(of_video("creation_time", "2019-05-03T08:11:12.000000Z"), kMorning);
  // This key states the clock of the place together with its offset. The clock is kept as written
  // and neither -0500 nor Berlin's offset is applied.
  EXPECT_EQ(of_video("com.apple.quicktime.creationdate", "2019-05-03T10:11:12-0500"), kMorning);

  const Path file = make_file(folder / "scan.jpg", "nothing");
  // A file time is an instant too, and moves by the same two hours.
  set_modified_time(file, {kInstant});
  EXPECT_EQ(extract(file, false).taken_at, kMorning);
  EXPECT_EQ(extract(file, false).date_source, "filesystem");
}

TEST_F(Metadata, OfAVideoSurvivesAnOddReport) {
  // The list holds a number and a 1 × 1 video without a codec before the real stream, and an mjpeg
  // stream after it; dvvideo has to be chosen. The dates are a word and a zeroed clock, so the
  // name supplies the date.
  const StandInTool ffprobe("ffprobe", R"(echo '{
    "format": {"duration": "N/A", "tags": {"creation_time": "soon", "date": "1904-01-01T00:00:00Z"}},
    "streams": [7, {"codec_type": "video", "width": 1, "height": 1},
      {"codec_type": "video", "codec_name": "dvvideo", "width": 720, "height": 576, "field_order": "bb",
       "tags": {"rotate": "0"}, "side_data_list": [{}, {"rotation": -90}]},
      {"codec_type": "video", "codec_name": "mjpeg"}]}')");
  const MediaMetadata metadata = extract(make_file(folder / "20190503.avi"));
  // The rotation of -90 in the second side data entry turns 720 × 576, even though the older
  // rotate tag says 0.
  EXPECT_EQ(PixelSize(metadata.width, metadata.height), (PixelSize{576, 720}));
  EXPECT_EQ(metadata.video_codec, "dvvideo");
  EXPECT_TRUE(metadata.is_interlaced);
  EXPECT_FALSE(metadata.duration_sec);
  EXPECT_EQ(metadata.date_source, "filename");
}

TEST(CaptureDates, AreReadFromTexts) {
  // Dashes serve as well as colons, spaces around the text are ignored, and seconds may be
  // missing. Years from 1800 to 2100 are accepted.
  EXPECT_EQ(parse_exif_datetime(" 2019-05-03 10:11:12 "), kMorning);
  EXPECT_EQ(parse_exif_datetime("2019: 5: 3 12:00"), kNoon);
  EXPECT_EQ(parse_exif_datetime("1965:06:15 10:30:00"), kScanned);
  EXPECT_EQ(parse_exif_datetime("1800-01-01 00:00"), -5'364'662'400);
  // Refused are an impossible day, a date without a time, fractions of a second and an offset,
  // besides the years on either side of the range.
  for (const char* text : {"", "1799:12:31 23:59:59", "2101:01:01 00:00:00", "2019:02:30 10:11:12", "2019:05:03",
                           "2019:05:03 10:11:12.5", "2019:05:03 10:11:12+02:00"})
    EXPECT_FALSE(parse_exif_datetime(text)) << text;

  // Apple writes its creation date with an offset of four digits, and the clock of the place beside it.
  const ScopedTimeZone berlin("Europe/Berlin");
  // A text ending in Z becomes Berlin's clock: 23:30 on the last day of 2019, in winter one hour
  // behind, is 00:30 in 2020. With a numeric offset the clock stays as written, whatever the
  // offset.
  const std::pair<const char*, Epoch> stated[] = {
      {"2019-05-03T08:11:12.000000Z", kMorning}, {"2019-05-03 10:11:12+02:30", kMorning},
      {"2019-05-03t10:11:12-05:00", kMorning},   {"2019-05-03T10:11:12+0200", kMorning},
      {"2019-05-03T10:11:12-0530", kMorning},    {"2019-12-31T23:30:00Z", 1'577'838'600}};
  for (const auto& [text, wall_clock] : stated) EXPECT_EQ(parse_rfc3339(text), wall_clock) << text;
  for (const char* zero : {"1970-01-01T00:00:00Z", "1904-01-01T00:00:00Z"}) EXPECT_FALSE(parse_rfc3339(zero)) << zero;
  // An offset is required, and it has to be complete and below 24 hours; a point must be followed
  // by digits.
  for (const char* text : {"2019-05-03T10:11:12", "2019-05-03T10:11:12+020", "2019-05-03T10:11:12+02:0",
                           "2019-05-03T10:11:12.Z", "2019-05-03T10:11:12+2400"})
    EXPECT_FALSE(parse_rfc3339(text)) << text;
}

TEST(CaptureDates, AreFoundInFileNames) {
  // A date with separators is preferred to a compact one, even further back in the name, and may
  // touch other digits. Month 13 and the year 1900 are passed over, and the search goes on to the
  // next candidate.
  for (const char* name :
       {"20200101 2019-05-03.jpg", "92019_05_031.jpg", "2019.13.01 2019.05.03.jpg", "19000101-20190503.jpg"})
    EXPECT_EQ(date_from_filename(name), kNoon) << name;
  // A compact date may not be part of a longer run of digits. The years 1984 and 2041 are out of
  // range, the two separators must match, and the folder does not count. In the last name .03 is
  // the extension, which leaves no day.
  for (const char* name :
       {"201905031011.jpg", "19840503.jpg", "2041-05-03.jpg", "2019-05_03.jpg", "20190503/a.jpg", "2019.05.03"})
    EXPECT_FALSE(date_from_filename(name)) << name;
}

}  // namespace
}  // namespace grove
