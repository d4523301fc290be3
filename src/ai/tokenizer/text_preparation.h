#pragma once

#include <functional>

#include "ai/tokenizer/component.h"

namespace grove {

/// A tokenizer's normaliser and pre-tokenizer.
class TextPreparation {
 public:
  TextPreparation(const JsonValue& normalizer, const JsonValue& pre_tokenizer);

  /// The normalised text, cut into the pieces that the model encodes one by one.
  std::vector<std::string> words_of(std::string_view text) const;

 private:
  void add_normalizer(const JsonValue& normalizer);

  std::vector<std::function<std::string(std::string_view)>> normalizers_;
  /// Ends a word and belongs to it. Without one, the whole text is one word.
  std::optional<std::string> delimiter_;
  /// How many times longer the normalisers can make a text, at most.
  double growth_ = 1;
};

}  // namespace grove
