/*
 * Exercises reading, writing and sweeping of sidecars on real files in a temporary folder. Each
 * write goes through the photo's path, and the result is checked by reading it back, by comparing
 * bytes and folder contents, or by running exiftool and xmllint. The refusal tests also check that
 * a failed write changes nothing and leaves no temporary file behind.
 */
#include "xmp/sidecar_file.h"

#include "platform/process.h"
#include "support/testing.h"

namespace grove {
namespace {

/// All that the tool prints: xmllint reports a namespace error and still exits with 0.
std::string run_tool(const char* tool, std::vector<std::string> arguments) {
  const ProcessOutput output = run_process({tool, std::move(arguments)}, kNoTimeLimit);
  EXPECT_EQ(output.exit_code, 0) << output.standard_error;
  return output.standard_output + output.standard_error;
}

// With -T the values come on one line, separated by tabs in the order asked for, and "-" stands
// for a tag that is absent.
std::string read_by_exiftool(const Path& sidecar) {
  return run_tool("exiftool", {"-T", "-Rating", "-Label", "-Subject", "-HierarchicalSubject", "-City", sidecar});
}

struct SidecarFile : testing::Test {
  TemporaryFolder folder;
  const Path photo = folder / "IMG_1.JPG";
  const Path sidecar = folder / "IMG_1.JPG.xmp";
};

TEST_F(SidecarFile, WritesToThePreferredNameThatExists) {
  EXPECT_EQ(read_sidecar(photo), std::nullopt);
  std::int32_t rating = 0;
  // The names run from the least to the most preferred. Each new file must win over those already
  // there, so the third round writes rating 3 to IMG_1.JPG.XMP although both IMG_1 names exist.
  // This needs a file system that distinguishes case.
  for (const char* name : {"IMG_1.XMP", "IMG_1.xmp", "IMG_1.JPG.XMP", "IMG_1.JPG.xmp"}) {
    make_file(folder / name, render_sidecar_xmp({}));
    EXPECT_EQ(write_sidecar_file(photo, {.rating = ++rating}), folder / name);
    EXPECT_EQ(read_sidecar(photo).value().rating, rating);
  }
  EXPECT_EQ(files_below(folder.path()).size(), 4);
}

TEST_F(SidecarFile, OneThatCannotBeMergedKeepsItsBytes) {
  const std::string whole = render_sidecar_xmp({{"Muenchen"}});
  // The byte FC cannot occur in UTF-8. It stands in a comment after the complete document, so
  // checking only the values would miss it.
  const std::string not_utf8 = whole + "<!-- M\xFCnchen -->";
  for (const std::string& bytes :
       {std::string(), std::string("<notes/>"), whole.substr(0, whole.size() - 40), not_utf8}) {
    make_file(sidecar, bytes);
    EXPECT_THAT(failure_of([&] { write_sidecar_file(photo, {.rating = 3}); }),
                StartsWith("XMP-Sidecar schreiben fehlgeschlagen: "));
    EXPECT_EQ(read_file(sidecar), bytes);
    EXPECT_THAT(files_below(folder.path()), ElementsAre("IMG_1.JPG.xmp"));
  }
  // The bytes that are not UTF-8 are still in place from the last round. Reading them yields
  // nothing, whereas writing over them fails.
  EXPECT_EQ(read_sidecar(photo), std::nullopt);
}

// Real sidecars hold kilobytes. A stranger's file of gigabytes, even one that takes no disk space, is not read.
TEST_F(SidecarFile, OneBeyondItsBoundIsNeitherReadNorReplaced) {
  const std::string whole = render_sidecar_xmp({{"Muenchen"}, {}, 2});
  // The spaces alone fill the bound, so any text in front of them exceeds it.
  const std::string padding = "\n<!-- " + std::string(kLargestSidecar, ' ') + " -->\n";
  for (const std::uint64_t sparse_size : {std::uint64_t{0}, std::uint64_t{2} << 30}) {
    make_file(sidecar, whole + padding);
    // Growing the file to 2 GiB leaves a hole instead of written blocks. Size 0 stands for the
    // round that keeps the padded file as it is.
    if (sparse_size > 0) std::filesystem::resize_file(sidecar, sparse_size);
    const auto size = std::filesystem::file_size(sidecar);
    const std::string refusal = "Die XMP-Datei ist größer als 16 MB und wird nicht gelesen: " + sidecar.native();
    EXPECT_EQ(failure_of([&] { read_sidecar(photo); }), refusal);
    EXPECT_EQ(failure_of([&] { write_sidecar_file(photo, {.rating = 3}); }),
              "XMP-Sidecar schreiben fehlgeschlagen: " + refusal);
    EXPECT_EQ(std::filesystem::file_size(sidecar), size);
    EXPECT_THAT(files_below(folder.path()), ElementsAre("IMG_1.JPG.xmp"));
  }
  // Cut to exactly kLargestSidecar bytes, the file is accepted: the bound itself is still allowed.
  // The cut also leaves the trailing comment open, which does not hinder reading.
  make_file(sidecar, whole + padding.substr(0, kLargestSidecar - whole.size()));
  EXPECT_EQ(read_sidecar(photo), (SidecarData{{"Muenchen"}, {}, 2}));
}

// A photo or another program's file may carry such a name too: only what a killed write of a sidecar left goes.
TEST_F(SidecarFile, TheSweepTakesOnlyTheTemporaryFilesOfKilledWrites) {
  const int dead = run_in_a_process_that_dies();
  const std::string live = std::to_string(::getpid());
  for (const std::string& name : {fmt::format("a.jpg.xmp.tmp.{}.0", dead), fmt::format("a.XMP.tmp.{}.3", dead)})
    make_file(folder / name, "cut off");
  // Each name misses one condition: the first belongs to no sidecar, the second to a process that
  // still runs, the third will be a symlink, and the fourth is not marked as temporary.
  const std::vector<std::string> kept{fmt::format("a.jpg.tmp.{}.0", dead), fmt::format("a.jpg.xmp.tmp.{}.1", live),
                                      fmt::format("b.jpg.xmp.tmp.{}.0", dead), fmt::format("c.xmp.bak.{}.0", dead)};
  for (const std::string& name : std::span(kept).first(2)) make_file(folder / name, "kept");
  std::filesystem::create_symlink("nowhere", folder / kept[2]);
  make_file(folder / kept[3], "parked");

  remove_abandoned_sidecar_files(OpenFolder::open(folder.path()));
  EXPECT_THAT(files_below(folder.path()), ElementsAre(kept[0], kept[1], kept[3]));
  // The link points nowhere and is missing from the listing above, so it is checked by itself,
  // without being followed.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / kept[2]));
}

TEST_F(SidecarFile, ExifToolReadsANewOne) {
  // XML 1.0 cannot carry the control character 01, so it must be dropped for the file to stay
  // well-formed. The path appears whole in the hierarchy and by its last level among the subjects.
  EXPECT_EQ(write_sidecar_file(photo, {{"Orte > München", "R&D\x01"}, "red", 4}), sidecar);
  EXPECT_EQ(read_by_exiftool(sidecar), "4\tRed\tMünchen, R&D\tOrte|München, R&D\t-\n");
  EXPECT_EQ(run_tool("xmllint", {"--noout", sidecar}), "");
}

// Both prefixes name the same namespace. Adding xmp:Rating beside xap:Rating would give one
// element the same attribute twice, which xmllint reports.
TEST_F(SidecarFile, ARatingUnderTheOldPrefixIsNotDoubled) {
  make_file(sidecar, R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
    <rdf:Description xmlns:xap="http://ns.adobe.com/xap/1.0/" xap:Rating="1" xap:Label="Red"/></rdf:RDF>)");
  write_sidecar_file(photo, {.rating = 4});
  EXPECT_EQ(run_tool("xmllint", {"--noout", sidecar}), "");
  EXPECT_EQ(read_by_exiftool(sidecar), "4\tRed\t-\t-\t-\n");
}

// ExifTool gives every namespace a description of its own, and declares it only there.
TEST_F(SidecarFile, ReadsAndMergesWhatExifToolWrote) {
  run_tool("exiftool", {"-XMP:Rating=2", "-XMP:Label=Blue", "-XMP:Subject=Paris", "-XMP:Subject=Tom's & Co",
                        "-XMP:HierarchicalSubject=Places|Paris", "-XMP:City=Köln", sidecar});
  // The subject Paris is not listed again, because the path Places > Paris already ends in it.
  EXPECT_EQ(read_sidecar(photo), (SidecarData{{"Places > Paris", "Tom's & Co"}, "blue", 2}));

  const SidecarData changed{{"People > Ann"}, std::nullopt, 5};
  write_sidecar_file(photo, changed);
  EXPECT_EQ(read_sidecar(photo), changed);
  // The city is not part of SidecarData and survives the merge, while label and keywords are
  // replaced as a whole.
  EXPECT_EQ(read_by_exiftool(sidecar), "5\t-\tAnn\tPeople|Ann\tKöln\n");
  EXPECT_EQ(run_tool("xmllint", {"--noout", sidecar}), "");
}

}  // namespace
}  // namespace grove
