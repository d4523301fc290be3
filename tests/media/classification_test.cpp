/*
 * Checks classify_media_file by turning its answer into one line of text, so that a refusal
 * compares like any other.
 */
#include "media/classification.h"

#include "support/testing.h"

namespace grove {
namespace {

std::string describe(const Path& path) {
  const auto found = classify_media_file(path);
  return found ? fmt::format("{} {}{}", found->format_tag, found->is_legacy_video ? "legacy " : "",
                             name_of(found->media_type))
               : "none";
}

TEST(Classification, GoesByTheLastExtensionInAnyCase) {
  EXPECT_EQ(describe("a/img.JpEg"), "JPG image");
  EXPECT_EQ(describe("scan.Tiff"), "TIFF image");
  EXPECT_EQ(describe("holiday.avi.mp4"), "MP4 video");
  EXPECT_EQ(describe("movie.DivX"), "DIVX legacy video");
  // A leading dot begins a name, not an extension, and the dot in a.jpg/b belongs to a folder.
  for (const char* name : {".jpg", "jpg", "clip.", "..", "a.jpg.xmp", "a.jpg/b", "a.\xFF"})
    EXPECT_EQ(describe(name), "none") << name;
}

}  // namespace
}  // namespace grove
