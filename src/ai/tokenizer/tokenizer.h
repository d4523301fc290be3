#pragma once

#include "ai/tokenizer/added_tokens.h"
#include "ai/tokenizer/bpe_model.h"
#include "ai/tokenizer/framing.h"
#include "ai/tokenizer/text_preparation.h"
#include "platform/paths.h"

namespace grove {

/// Turns text into token ids as a `tokenizer.json` describes it. It knows the components that SigLIP 2's vocabulary
/// comes with, and refuses a file that asks for any other: wrong ids would only show as poor search results.
class Tokenizer {
 public:
  explicit Tokenizer(const JsonDocument& file);

  /// With the special tokens and the padding that the file asks for. Any thread.
  TokenIds encode(std::string_view text) const;

 private:
  AddedTokens added_tokens_;
  TextPreparation preparation_;
  BpeModel model_;
  Framing framing_;
};

/// Fails with the sentence for the user.
Tokenizer load_tokenizer(const Path& path);

}  // namespace grove
