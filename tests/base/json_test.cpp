/*
 * Pins down how JSON is read into records and written back: the accepted forms, the exact fault
 * messages, number formatting and indentation. A small enum and record are bound through the JSON
 * macros. reread passes text through reading and writing, so that one table can expect either a
 * result or a message.
 */
#include "base/json.h"

#include <cmath>

#include "support/testing.h"

namespace grove {
namespace {

enum class Mood { calm, busy };
JSON_ENUM(Mood, calm, busy);

struct Sample {
  AssetId id;
  std::optional<std::uint8_t> crf;
  std::vector<std::int32_t> years;
  double scale = 1.5;
  bool stacked = true;
};
// When absent, scale and stacked keep their initialisers and crf becomes null. The alias counts
// only for reading: "grouped" is accepted, but "stacked" is written.
JSON_RECORD(Sample, id, crf, years, (scale, .defaulted = true), (stacked, .defaulted = true, .alias = "grouped"));

/// The record as it is written after reading, or the reader's message.
std::string reread(std::string_view text) {
  // Only a Failure becomes text; an exception of another type escapes and fails the test.
  try {
    return to_json(from_json_text<Sample>(text));
  } catch (const Failure& failure) {
    return failure.what();
  }
}

TEST(Json, ReadsARecordInBothFormsOrNamesTheFirstFault) {
  // Faults are named in the order of the fields, not of the text: with {"years":{},"crf":256} the
  // 256 is reported, as crf is declared before years. A bad value also goes before a missing id.
  // 9223372036854775808 is one too many for i64 but is still named as an integer, while
  // 100000000000000000000 exceeds unsigned 64 bits as well and is named as floating point.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"years":[],"id":7,"other":{"x":1}})", R"({"id":7,"crf":null,"years":[],"scale":1.5,"stacked":true})"},
      {R"({"id":-1,"years":[1],"scale":2,"grouped":false})",
       R"({"id":-1,"crf":null,"years":[1],"scale":2.0,"stacked":false})"},
      {R"([7,255,[]])", R"({"id":7,"crf":255,"years":[],"scale":1.5,"stacked":true})"},
      {R"({})", "missing field `id`"},
      {R"({"id":3.0})", "invalid type: floating point `3.0`, expected i64"},
      {R"({"id":"12"})", R"(invalid type: string "12", expected i64)"},
      {R"({"id":9223372036854775808})", "invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"id":100000000000000000000})", "invalid type: floating point `1e+20`, expected i64"},
      {R"({"id":7,"years":[],"x":"\"100000000000000000000","scale":-100000000000000000000})",
       R"({"id":7,"crf":null,"years":[],"scale":-1e+20,"stacked":true})"},
      {R"({"years":{},"crf":256})", "invalid value: integer `256`, expected u8"},
      {R"({"crf":-1})", "invalid value: integer `-1`, expected u8"},
      {R"({"years":[1,2147483648,null]})", "invalid value: integer `2147483648`, expected i32"},
      {R"({"years":{}})", "invalid type: map, expected a sequence"},
      {R"({"scale":null})", "invalid type: null, expected f64"},
      {R"({"stacked":[]})", "invalid type: sequence, expected a boolean"},
      {R"({"id":1,"id":1})", "duplicate field `id`"},
      {R"({"stacked":true,"grouped":true})", "duplicate field `stacked`"},
      {R"([7])", "invalid length 1, expected struct Sample with 5 elements"},
      {R"([7,null,[],1,true,0])", "invalid length 6, expected fewer elements in array"},
      {R"(true)", "invalid type: boolean `true`, expected struct Sample"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(reread(text), expected) << text;
  EXPECT_EQ(failure_of([] { from_json_text<Count>("-1"); }), "invalid value: integer `-1`, expected usize");
}

TEST(Json, RefusesWhatIsNotOneWellFormedValue) {
  // The brackets match, so depth alone is the reason to refuse. Unlimited recursion could exhaust
  // the stack instead of throwing.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  for (const std::string_view text : {"", "{} x", "\xEF\xBB\xBF{}", "\"\xFF\"", "{\"a\":", deep.c_str()}) {
    EXPECT_THROW(parse_json(text), Failure) << text.substr(0, 20);
  }
}

TEST(Json, WritesTextsAndNumbersSoThatTheyReadBack) {
  // A byte that is not UTF-8 is written as U+FFFD, so that the output stays valid; the slash needs
  // no escape.
  EXPECT_EQ(to_json(std::string("ä\"\\\n\x01/\xFF")), "\"ä\\\"\\\\\\n\\u0001/\uFFFD\"");
  // 0.1F must be written with the digits a float needs, not as the longer double nearest to it.
  // JSON has no NaN, so null stands for it.
  EXPECT_EQ(to_json(std::array{0.1F, 100.0F, NAN}), "[0.1,100.0,null]");
  EXPECT_EQ(to_json(std::vector<double>{1e300, -INFINITY}), "[1e+300,null]");
  EXPECT_EQ(to_json(Mood::busy), "\"busy\"");
}

TEST(Json, IndentingLeavesStringsAndEmptyListsAlone) {
  // The string holds an escaped quote before the comma and brackets; taking that quote for the end
  // would break lines inside the string.
  EXPECT_EQ(indent_json(R"({"a":"\",{[]","b":[],"c":[1,2]})"),
            "{\n  \"a\": \"\\\",{[]\",\n  \"b\": [],\n  \"c\": [\n    1,\n    2\n  ]\n}");
}

}  // namespace
}  // namespace grove
