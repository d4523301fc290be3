/*
 * Chains the parts of a tokenizer: added tokens split the raw text, the stretches between them are
 * prepared and encoded word by word, and the ids are framed once at the end.
 */
#include "ai/tokenizer/tokenizer.h"

#include "platform/files.h"

namespace grove {

Tokenizer::Tokenizer(const JsonDocument& file)
    : added_tokens_(file.at("/added_tokens")),
      preparation_(file.at("/normalizer"), file.at("/pre_tokenizer")),
      model_(file),
      framing_(file.at("/truncation"), file.at("/post_processor"), file.at("/padding")) {}

TokenIds Tokenizer::encode(std::string_view text) const {
  TokenIds ids;
  while (!text.empty()) {
    const auto added = added_tokens_.find_first(text);
    const std::string_view plain = added ? text.substr(0, added->start) : text;
    for (const std::string& word : preparation_.words_of(plain)) model_.encode(word, ids);
    if (!added) break;
    // The id goes in directly, so the token's text is neither normalised nor merged. In "ab<x>cd"
    // with "<x>" added, "ab" and "cd" are encoded separately.
    ids.push_back(added->id);
    text.remove_prefix(added->end);
  }
  return framing_.frame(std::move(ids));
}

Tokenizer load_tokenizer(const Path& path) {
  const JsonDocument file =
      with_prefix("Tokenizer kanonisieren fehlgeschlagen: ", [&] { return JsonDocument(read_file(path)); });
  return with_prefix("Tokenizer laden fehlgeschlagen: ", [&] { return Tokenizer(file); });
}

}  // namespace grove
