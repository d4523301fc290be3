#include "ai/tokenizer/tokenizer.h"

#include "platform/files.h"

namespace grove {

Tokenizer::Tokenizer(const JsonValue& file)
    : added_tokens_(file["added_tokens"]),
      preparation_(file["normalizer"], file["pre_tokenizer"]),
      model_(file["model"]),
      framing_(file["truncation"], file["post_processor"], file["padding"]) {}

TokenIds Tokenizer::encode(std::string_view text) const {
  TokenIds ids;
  while (!text.empty()) {
    const auto added = added_tokens_.find_first(text);
    const std::string_view plain = added ? text.substr(0, added->start) : text;
    for (const std::string& word : preparation_.words_of(plain)) model_.encode(word, ids);
    if (!added) break;
    ids.push_back(added->id);
    text.remove_prefix(added->end);
  }
  return framing_.frame(std::move(ids));
}

Tokenizer load_tokenizer(const Path& path) {
  const JsonValue file =
      with_prefix("Tokenizer kanonisieren fehlgeschlagen: ", [&] { return parse_json(read_file(path)); });
  return with_prefix("Tokenizer laden fehlgeschlagen: ", [&] { return Tokenizer(file); });
}

}  // namespace grove
