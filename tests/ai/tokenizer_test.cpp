/*
 * Compares the tokenizer's ids with recorded reference results and feeds it altered tokenizer
 * files that it must refuse. changed_file builds these variants from a stored file, and the
 * refusal cases go through load_tokenizer so that its message prefix is checked together with the
 * cause. The other tests build a Tokenizer or a BpeModel straight from JSON text.
 */
#include "ai/tokenizer/tokenizer.h"

#include "base/text.h"
#include "support/test_models.h"

namespace grove {
namespace {

/// A tokenizer file with the members of `changes` in front of its own: the first of a name counts.
std::string changed_file(std::string_view name, std::string changes) {
  // The closing brace of the changes becomes a comma, so that {"a":1} before {"b":2} gives
  // {"a":1,"b":2}. For "{}" a comma would leave "{,", so a space is written. An empty string has
  // no last character, so callers must pass at least "{}".
  changes.back() = changes == "{}" ? ' ' : ',';
  // Dropping one character removes the file's own opening brace, so the stored file must begin
  // with it.
  return changes + read_file(test_data(name)).substr(1);
}

TEST(Tokenizer, AgreesWithTheReferenceOnARealVocabulary) {
  const JsonValue reference = parse_json(read_file(test_data("tokenizer_cases.json")));
  const auto texts = from_json<std::vector<std::string>>(reference["texts"]);
  // A reference that was empty or cut short would let the loops below pass without comparing much.
  ASSERT_GT(texts.size(), 3000U);
  ASSERT_EQ(reference["cases"].elements().size(), 3U);

  for (const JsonValue& setup : reference["cases"].elements()) {
    const Tokenizer tokenizer(JsonDocument(changed_file("real_tokenizer.json", to_json(setup["changes"]))));
    for (std::size_t index = 0; index < texts.size(); ++index) {
      // The ids of a setup stand in the order of the shared texts, so one index serves both lists.
      ASSERT_EQ(tokenizer.encode(texts[index]), from_json<TokenIds>(setup["ids"][index]))
          << to_json(texts[index]) << " with " << to_json(setup["changes"]);
    }
  }
}

TEST(Tokenizer, ReadsMergesInBothFormsAndFusesUnknownCharacters) {
  const Tokenizer tokenizer(JsonDocument(R"({"model": {"unk_token": "?", "fuse_unk": true,
    "vocab": {"?": 3, "a": 4, "b": 5, "c": 6, "bc": 7, "ab": 8}, "merges": [["b", "c"], "a b"]}})"));

  // In "abc" both merges could apply; the one listed first, b with c, wins and leaves a alone: 4,
  // 7. The two unknown letters fuse into a single 3, and the last "ab" merges to 8.
  EXPECT_THAT(tokenizer.encode("abcäöab"), ElementsAre(4, 7, 3, 8));
}

TEST(Tokenizer, RefusesWhatItWouldGetWrong) {
  // Each row pairs the changed members with a part of the message that names the cause. Where a
  // merge list holds two faults, the earlier counts: ["a b", 7] must report the missing "b", not
  // the 7.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"normalizer": {"type": "Sequence", "normalizers": [{"type": "NFKC"}]}})", R"(normalizer: "NFKC")"},
      {R"({"normalizer": {"type": "Replace", "pattern": {"Regex": " +"}, "content": " "}})", "pattern"},
      {R"({"normalizer": {"type": "Sequence", "normalizers": [{"type": "Lowercase"},
         {"type": "Replace", "pattern": {"String": " "}, "content": "_ _ _ _ "},
         {"type": "Replace", "pattern": {"String": "_"}, "content": "          _"},
         {"type": "Replace", "pattern": {"String": " "}, "content": "  "}]}})",
       "more than 256 times as long"},
      {R"({"pre_tokenizer": {"type": "Metaspace"}})", "pre-tokenizer"},
      {R"({"post_processor": {"type": "ByteLevel"}})", "post-processor"},
      {R"({"post_processor": {"type": "TemplateProcessing", "single": []}})", "template"},
      {R"({"padding": {"strategy": {"Fixed": 99999999999}, "pad_id": 0}})", "99999999999"},
      {R"({"added_tokens": [{"id": 1, "content": ""}]})", "added token"},
      {R"({"added_tokens": [{"id": 1, "content": "x", "lstrip": true}]})", "added token"},
      {R"({"model": {"type": "Unigram"}})", R"(model: "Unigram")"},
      {R"({"model": {"dropout": 0.1}})", "dropout: 0.1"},
      {R"({"model": null})", "vocabulary is missing"},
      {R"({"model": {"vocab": {"a": 1}, "merges": ["a a"]}})", R"("aa" is not in the vocabulary)"},
      {R"({"model": {"vocab": {"a": 1, "aa": 2}, "merges": ["a a", ["a"], "a b"]}})", R"(merge: ["a"])"},
      {R"({"model": {"vocab": {"a": 1}, "merges": ["a b", 7]}})", R"("b" is not in the vocabulary)"},
  };
  const TemporaryFolder folder;
  for (const auto& [changes, cause] : cases) {
    const Path file = make_file(folder / "t.json", changed_file("models/siglip2_tokenizer.json", changes));
    EXPECT_THAT(failure_of([&] { load_tokenizer(file); }),
                testing::AllOf(StartsWith("Tokenizer laden fehlgeschlagen: "), HasSubstr(cause)));
  }
  // Text that is cut off fails with a different prefix from a well-formed file whose contents are
  // refused.
  EXPECT_THAT(failure_of([&] { load_tokenizer(make_file(folder / "t.json", R"({"model": {)")); }),
              StartsWith("Tokenizer kanonisieren fehlgeschlagen: "));
}

TEST(Tokenizer, TellsTheFirstFaultInItsFile) {
  // Far enough apart to be looked up at the same time.
  std::vector<std::string> merges(20'000, R"("a a")");
  // The faults at 16'383 and 16'384 are neighbours on either side of 2^14, and the last entry is
  // no merge at all. Whichever is found first, the one with the lowest index must be reported,
  // hence "x".
  merges[16'383] = R"("a x")";
  merges[16'384] = R"("a y")";
  merges.back() = "7";
  const std::string file =
      fmt::format(R"({{"model": {{"vocab": {{"a": 1, "aa": 2}}, "merges": [{}]}}}})", join(merges, ","));

  EXPECT_THAT(failure_of([&] { BpeModel{JsonDocument(file)}; }), HasSubstr(R"("x" is not in the vocabulary)"));
}

}  // namespace
}  // namespace grove
