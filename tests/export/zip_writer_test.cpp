/*
 * Checks ZIP archives with Python's zipfile and with unzip, so that the writer is not judged by
 * its own reading. One test runs a whole export for names, methods and times; the others drive
 * `ZipWriter` directly through broken entries and the limits of the old format. Entries are added
 * one after another, and `finish` must come before an archive is read.
 */
#include "export/zip_writer.h"

#include <fcntl.h>

#include <random>

#include "export/test_export.h"

namespace grove {
namespace {

/// A writer on a new archive.
struct TestArchive {
  // The members build on each other in this order: the path needs the folder, and the writer needs
  // the open file.
  TemporaryFolder folder;
  const Path path = folder / "a.zip";
  const Descriptor file = Descriptor::open(path, O_RDWR | O_CREAT);
  ZipWriter writer{file};

  void add(const std::string& name, std::string_view bytes) {
    // The source is asked until it returns nothing: `exchange` hands over all bytes at the first
    // call and an empty view at the second.
    writer.add(name, zip_entry_options("jpg", 0, bytes.size()), [&] { return std::exchange(bytes, {}); });
  }
};

TEST(ZipExport, EntriesHaveTheirNamesMethodsAndTimes) {
  TestExport test;
  std::string noise(1'000'000, ' ');
  std::ranges::generate(noise, std::minstd_rand());
  // This is 13:14:59 UTC, but ZIP times count in steps of two seconds, hence 58.
  test.choose(make_file(test.photos / "IMG_1.JPG", "one"), {.taken_at = 1'715'001'299});
  // The name differs from the first only in case, so it becomes img_1_2.jpg, which pushes the next
  // file on to img_1_2_2.jpg. Times before 1980 or after 2107 do not fit the format and become its
  // first day.
  test.choose(make_file(test.photos / "img_1.jpg", "two"), {.taken_at = 0});
  test.choose(make_file(test.photos / "img_1_2.jpg"), {.taken_at = 160'000'000});
  test.choose(make_file(test.photos / "Grüße.bmp", noise + noise), {.taken_at = 4'420'000'000});
  test.choose(make_file(test.photos / "GRÜßE.BMP"), {.taken_at = -1});
  const Path archive = test.into_archive();

  test.run();
  EXPECT_THAT(zip_entries(archive, "f'{e.filename} {e.compress_type} {e.date_time} {e.external_attr >> 16:o}'"),
              ElementsAre("IMG_1.jpg 0 (2024, 5, 6, 13, 14, 58) 100644", "img_1_2.jpg 0 (1980, 1, 1, 0, 0, 0) 100644",
                          "img_1_2_2.jpg 0 (1980, 1, 1, 0, 0, 0) 100644", "Grüße.bmp 8 (1980, 1, 1, 0, 0, 0) 100644",
                          "GRÜßE_2.bmp 8 (1980, 1, 1, 0, 0, 0) 100644"));
  EXPECT_TRUE(output_of("unzip", {"-p", archive}) == "onetwo" + noise + noise);
  EXPECT_THAT(test.messages(), testing::IsSupersetOf({"Erstelle ZIP-Archiv (5 Dateien)…", "ZIP: 5 / 5…"}));
}

TEST(ZipWriter, AnEntryThatBreaksOffIsTakenBack) {
  TestArchive archive;
  archive.add("before.jpg", "1");
  const std::string piece(100'000, 'x');
  int pieces = 0;
  const auto breaking = [&]() -> std::string_view {
    if (++pieces > 2) throw SystemFailure(EIO);
    return piece;
  };
  EXPECT_EQ(failure_of([&] { archive.writer.add("cut.jpg", {}, breaking); }),
            "ZIP-Schreibfehler: Input/output error (os error 5)");
  archive.add("after.jpg", "2");
  archive.writer.finish();

  EXPECT_THAT(zip_entries(archive.path), ElementsAre("before.jpg", "after.jpg"));
  // The two pieces written before the failure were 200,000 bytes, so they have left the file and
  // not just its directory.
  EXPECT_LT(archive.file.size(), 300);
}

TEST(ZipWriter, HoldsMoreEntriesThanSixteenBitsCount) {
  TestArchive archive;
  // A 16-bit count ends at 65,535.
  for (int i = 0; i < 66'000; ++i) archive.add(std::to_string(i), "");
  archive.writer.finish();
  EXPECT_THAT(output_of("unzip", {"-Z", "-h", archive.path}), HasSubstr("number of entries: 66000"));
  output_of("unzip", {"-tq", archive.path});
}

TEST(ZipWriter, ReachesBeyondFourGibibytes) {
  constexpr std::size_t kPieces = 4100;
  const std::string zeros(1 << 20, '\0');
  TestArchive archive;
  std::size_t written = 0;
  archive.writer.add("film.mp4", zip_entry_options("mp4", 0, kPieces * zeros.size()), [&] {
    // The zeros so far become a hole, so that the test needs no room on the disk.
    if (const auto size = static_cast<off_t>(archive.file.size()); written > 0) {
      // Counted back from the end of the file, the range spares whatever precedes the zeros. A
      // hole reads as zeros, so the content stays the same.
      const auto length = static_cast<off_t>(written * zeros.size());
      ::fallocate(archive.file.number(), FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, size - length, length);
    }
    return written++ < kPieces ? zeros : std::string_view();
  });
  // This entry starts past 4 GiB, so its offset no longer fits 32 bits either.
  archive.add("beyond.jpg", "photo");
  archive.writer.finish();

  EXPECT_THAT(zip_entries(archive.path, "f'{e.filename} {e.file_size}'"),
              ElementsAre("film.mp4 4299161600", "beyond.jpg 5"));
  // It takes half a minute to check the film, which Python has just done.
  output_of("unzip", {"-t", archive.path, "beyond.jpg"});
  EXPECT_FALSE(zip_entry_options("mp4", 0, 3'500'000'000).large_file);
}

}  // namespace
}  // namespace grove
