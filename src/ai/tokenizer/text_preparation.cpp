#include "ai/tokenizer/text_preparation.h"

#include <algorithm>

#include "base/text.h"

namespace grove {
namespace {

/// Each step of a sequence works on the last one's result, so a few steps that each lengthen the text can make a
/// short search take all memory. Real files lengthen it a few times at most.
constexpr double kMaxGrowth = 256;
/// Full case mappings give at most three characters for one.
constexpr double kLowercaseGrowth = 3;

std::string literal_pattern(const JsonValue& component) {
  const std::string_view pattern = text_of(component["pattern"]["String"]);
  if (pattern.empty()) refuse_setting("pattern", component["pattern"]);
  return std::string(pattern);
}

/// Each character by itself: a sigma at the end of a word gets no form of its own.
std::string lower_each_character(std::string_view text) {
  std::string lowered;
  for (const std::string_view character : split_characters(text)) lowered += to_lower(character);
  return lowered;
}

}  // namespace

TextPreparation::TextPreparation(const JsonValue& normalizer, const JsonValue& pre_tokenizer) {
  if (!normalizer.is_null()) add_normalizer(normalizer);
  if (growth_ > kMaxGrowth) fail("the normalizer makes a text more than {} times as long", kMaxGrowth);
  if (pre_tokenizer.is_null()) return;
  if (text_of(pre_tokenizer["type"]) != "Split" || text_of(pre_tokenizer["behavior"]) != "MergedWithPrevious" ||
      is_on(pre_tokenizer["invert"]))
    refuse_setting("pre-tokenizer", pre_tokenizer);
  delimiter_ = literal_pattern(pre_tokenizer);
}

void TextPreparation::add_normalizer(const JsonValue& normalizer) {
  const std::string_view type = text_of(normalizer["type"]);
  if (type == "Sequence") {
    for (const JsonValue& step : normalizer["normalizers"].elements()) add_normalizer(step);
  } else if (type == "Lowercase") {
    normalizers_.emplace_back(lower_each_character);
    growth_ *= kLowercaseGrowth;
  } else if (type == "Replace") {
    std::string from = literal_pattern(normalizer);
    auto to = from_json<std::string>(normalizer["content"]);
    growth_ *= std::max(1.0, static_cast<double>(to.size()) / static_cast<double>(from.size()));
    normalizers_.emplace_back(
        [from = std::move(from), to = std::move(to)](std::string_view text) { return replace_all(text, from, to); });
  } else {
    refuse_setting("normalizer", normalizer["type"]);
  }
}

std::vector<std::string> TextPreparation::words_of(std::string_view text) const {
  std::string normalized(text);
  for (const auto& normalize : normalizers_) normalized = normalize(normalized);

  std::vector<std::string> words;
  for (std::string_view rest = normalized; !rest.empty(); rest.remove_prefix(words.back().size())) {
    std::size_t length = delimiter_ ? rest.find(*delimiter_) : std::string_view::npos;
    if (delimiter_ && length != std::string_view::npos) length += delimiter_->size();
    words.emplace_back(rest.substr(0, length));
  }
  return words;
}

}  // namespace grove
