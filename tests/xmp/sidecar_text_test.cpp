/*
 * Checks the conversion between sidecar text and SidecarData without touching sidecar files:
 * rendering a new document, parsing, and merging changes into existing text. Parsing is lenient
 * and takes what it can from cut or odd input, whereas merging gives nothing unless the document
 * is complete. Expected merge results are compared byte for byte where foreign markup, line ends
 * and indentation have to survive.
 */
#include "xmp/sidecar_text.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "support/testing.h"

namespace grove {
namespace {

using testing::Not;

/// More than reading a sidecar of a few megabytes needs.
constexpr rlim_t kSomeMemory = rlim_t{512} << 20;

// No namespace is declared here, so the parser must recognise the usual prefixes without their
// declarations.
std::string in_description(std::string_view attributes, std::string_view body = "") {
  return fmt::format("<rdf:RDF><rdf:Description {}>{}</rdf:Description></rdf:RDF>", attributes, body);
}

// The rating 7 is limited to 5. Paris is both the end of the path and a keyword of its own, so it
// appears once among the subjects but as two entries in the hierarchy.
TEST(SidecarText, ANewSidecarHasItsFixedForm) {
  EXPECT_EQ(render_sidecar_xmp({{"Travel > France > Paris", "Paris", "R&D"}, "red", 7}),
            R"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/" x:xmptk="Tolvek frameGrove">
<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
<rdf:Description rdf:about=""
xmlns:xmp="http://ns.adobe.com/xap/1.0/"
xmlns:dc="http://purl.org/dc/elements/1.1/"
xmlns:lr="http://ns.adobe.com/lightroom/1.0/"
   xmp:Rating="5"
   xmp:Label="Red"
  >
   <dc:subject>
    <rdf:Bag>
     <rdf:li>Paris</rdf:li>
     <rdf:li>R&amp;D</rdf:li>
    </rdf:Bag>
   </dc:subject>
   <lr:hierarchicalSubject>
    <rdf:Bag>
     <rdf:li>Travel|France|Paris</rdf:li>
     <rdf:li>Paris</rdf:li>
     <rdf:li>R&amp;D</rdf:li>
    </rdf:Bag>
   </lr:hierarchicalSubject>
  </rdf:Description>
</rdf:RDF>
</x:xmpmeta>
<?xpacket end="w"?>
)");
  // An empty label, a rating of 0 and an empty tag list leave out their attributes and elements
  // altogether.
  EXPECT_THAT(render_sidecar_xmp({{}, "", 0}), HasSubstr("lightroom/1.0/\"\n  >\n  </rdf:Description>\n"));
}

// Ratings are held within 0 to 5, so -1 becomes 0 and +9 becomes 5, and "3.0" is not taken as a
// number. 4294967297 is 2^32 + 1 and would turn into 1 if it wrapped in 32 bits. An empty
// attribute still takes precedence over the element. Names must match whole, and text inside
// another attribute's value does not count.
TEST(SidecarText, ReadsRatingsAndLabels) {
  const std::pair<std::string, SidecarData> cases[] = {
      {in_description("", "<xmp:Rating> 4 </xmp:Rating><xmp:Label>GRÜN</xmp:Label>"), {{}, "green", 4}},
      {in_description(R"(xmp:Rating="-1" xmp:Label="Lila")"), {{}, "purple", 0}},
      {in_description("xmp:Rating = '+9' xmp:Label=' Orange '"), {{}, "orange", 5}},
      {in_description(R"(xmp:Rating="3.0" xmp:Label="")"), {}},
      {in_description(R"(xmp:Rating="4294967297")"), {}},
      {in_description(R"(xmp:Rating="")", "<xmp:Rating>4</xmp:Rating>"), {}},
      {in_description(R"(myxmp:Rating="1" note=" xmp:Rating='2'")", "<xmp:RatingPercent>3</xmp:RatingPercent>"), {}},
      {R"(<rdf:Description xmp:Rating="2"><dc:subject><rdf:Bag><rdf:li>cut sh)", {{}, {}, 2}},
      {"", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(parse_sidecar_xmp(text), expected) << text;
}

// Levels are trimmed and empty ones dropped, so both spellings give one path. Paris and France >
// Paris are tails of it and are left out, but "is" stays, because a tail has to begin at a level.
// References are decoded once, which turns &amp;#65; into &#65; and not into A; invalid or unknown
// ones stay as written.
TEST(SidecarText, ReadsPathsThenTheKeywordsTheyDoNotCover) {
  const std::string text = in_description("", R"(
    <dc:subject><rdf:Bag><rdf:li>Paris</rdf:li><rdf:li/><rdf:li xml:lang="de"> M&#252;nchen &#x1F600;</rdf:li>
      <rdf:li>&#0; &#xD800; &nbsp; &amp;#65; &apos;</rdf:li><rdf:li>is</rdf:li>
      <rdf:li>France > Paris</rdf:li><rdf:li>is</rdf:li></rdf:Bag></dc:subject>
    <lr:hierarchicalSubject><rdf:Bag><rdf:li>Places| France||Paris</rdf:li><rdf:li>|</rdf:li>
      <rdf:li>Places|France|Paris</rdf:li></rdf:Bag></lr:hierarchicalSubject>)");
  EXPECT_THAT(parse_sidecar_xmp(text).tags,
              ElementsAre("Places > France > Paris", "München 😀", "&#0; &#xD800; &nbsp; &#65; '", "is"));
}

TEST(SidecarText, AStrangersPathOfManyLevelsIsReadInLittleMemory) {
  std::string path;
  for (int level = 0; level < 300'000; ++level) path += "L|";
  const std::string text = in_description("", fmt::format(R"(
    <lr:hierarchicalSubject><rdf:Bag><rdf:li>{}Ende</rdf:li></rdf:Bag></lr:hierarchicalSubject>
    <dc:subject><rdf:Bag><rdf:li>Ende</rdf:li><rdf:li>L > L > Ende</rdf:li><rdf:li>X > Ende</rdf:li>
      <rdf:li>L</rdf:li><rdf:li>L > Ende</rdf:li></rdf:Bag></dc:subject>)",
                                                          path));
  // Every tail of the path held apart would take terabytes.
  const auto read_in_little_memory = [&] {
    // The first number in statm is the size of the address space in pages. The limit is set
    // relative to it, so that what the test program already occupies does not count.
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    const rlimit room{pages * ::sysconf(_SC_PAGESIZE) + kSomeMemory, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &room);
    const auto tags = parse_sidecar_xmp(text).tags;
    // Ende, L > Ende and L > L > Ende are tails of the long path and vanish. X > Ende has a
    // foreign first level, and L alone is not its end, so these two remain beside the path.
    return tags.size() == 3 && tags[0].ends_with("L > L > Ende") && tags[1] == "X > Ende" && tags[2] == "L";
  };
  // The limit applies to a child process only and cannot starve later tests. Running out of memory
  // there ends in something other than exit code 0.
  EXPECT_EXIT(std::_Exit(read_in_little_memory() ? 0 : 1), testing::ExitedWithCode(0), "");
}

// The literal text &lt; must have its ampersand escaped, or it would come back as a plain bracket.
TEST(SidecarText, MarkupInValuesSurvivesTheRoundTrip) {
  const SidecarData data{{"a&lt;b", "x > <\"y\">"}, "it's \"<b>\"", 1};
  EXPECT_EQ(parse_sidecar_xmp(render_sidecar_xmp(data)), data);
}

TEST(SidecarText, MergeOpensASelfClosingDescription) {
  // The quoted > must not end the tag. The byte order mark and CRLF line ends are kept, the rating
  // of 0 removes the old one, and the xmp prefix is declared because nothing in the text does so.
  EXPECT_EQ(
      merge_sidecar_xmp("\uFEFF<r>\r\n<rdf:Description a='>' xmp:Rating=\"2\" b=\"1\" />\r\n</r>", {{}, "Blue", 0}),
      "\uFEFF<r>\r\n<rdf:Description a='>' b=\"1\" \n   xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
      "   xmp:Label=\"Blue\">\n  </rdf:Description>\r\n</r>");
}

TEST(SidecarText, MergeClearsEveryDescriptionAndLeavesNestedOnesAlone) {
  const std::string nested = R"(  <mm:Pantry><rdf:Description xmp:Rating="1">
   <dc:subject><rdf:Bag><rdf:li>Theirs</rdf:li></rdf:Bag></dc:subject></rdf:Description></mm:Pantry>
)";
  // The description in the comment must not count as one. The prefix is declared on the outer
  // element, so the merge must not declare it again.
  const std::string head = "<!-- <rdf:Description> --><rdf:RDF xmlns:xmp='x'>\n<rdf:Description>\n";
  const std::string text = head + nested + "  <xmp:Rating>3</xmp:Rating>\r\n  <xmp:Label/>\n</rdf:Description>\n" +
                           "<rdf:Description xmp:Label='Red' a='1'>\n <b/>\n <dc:subject><rdf:Bag><rdf:li>Old</rdf:li>"
                           "</rdf:Bag></dc:subject>\n</rdf:Description></rdf:RDF>";

  const std::string cleared = merge_sidecar_xmp(text, {}).value();
  // A removed element takes its indentation and line end with it, so no blank lines stay behind.
  EXPECT_EQ(cleared,
            head + nested + "</rdf:Description>\n<rdf:Description a='1'>\n <b/>\n</rdf:Description></rdf:RDF>");
  EXPECT_EQ(parse_sidecar_xmp(cleared), SidecarData{});

  const SidecarData data{{"A > B"}, "green", 4};
  const std::string merged = merge_sidecar_xmp(text, data).value();
  EXPECT_EQ(parse_sidecar_xmp(merged), data);
  // New elements go to the end of the first description, behind the nested block, whose rating and
  // subject are not ours.
  EXPECT_THAT(merged, HasSubstr(nested + "   <dc:subject>"));
  EXPECT_THAT(merged, Not(HasSubstr("xmlns:xmp=\"")));
  EXPECT_EQ(merge_sidecar_xmp(merged, data), merged) << "a sidecar must not grow with every change";
}

// Each cut is tried, from the empty text to the one that lacks only the final bracket. A
// description that is already closed does not suffice; the outermost element must be closed too.
TEST(SidecarText, NoPartOfADocumentCanBeMerged) {
  const std::string text = "<x><rdf:Description a='1'><b>c</b></rdf:Description><rdf:Description/></x>";
  for (std::size_t length = 0; length < text.size(); ++length)
    EXPECT_EQ(merge_sidecar_xmp(text.substr(0, length), {}), std::nullopt) << length;
  EXPECT_NE(merge_sidecar_xmp(text, {}), std::nullopt);
}

}  // namespace
}  // namespace grove
