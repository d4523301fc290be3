/*
 * Builds a tokenizer from the input read as JSON, then encodes three fixed texts.
 */
#include "ai/tokenizer/tokenizer.h"

#include "target.h"

namespace grove {

void fuzz(std::string_view input) {
  ignoring_failure([&] {
    const Tokenizer tokenizer{JsonDocument(input)};
    for (const char* text : {"", " ab  abc<s>A", "ä\t犬🐕"}) tokenizer.encode(text);
  });
}

}  // namespace grove
