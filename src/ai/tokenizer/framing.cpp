/*
 * Reads three optional settings once, then applies them to each list of ids in a fixed order: cut,
 * surround, pad. A null setting leaves its defaults, which change nothing, and one that `frame`
 * cannot carry out is refused while reading.
 */
#include "ai/tokenizer/framing.h"

#include <algorithm>

namespace grove {

Framing::Framing(const JsonValue& truncation, const JsonValue& post_processor, const JsonValue& padding) {
  if (!truncation.is_null()) read_truncation(truncation);
  if (!post_processor.is_null()) read_template(post_processor);
  if (!padding.is_null()) read_padding(padding);
}

void Framing::read_truncation(const JsonValue& truncation) {
  if (text_of(truncation["direction"]) == "Left") refuse_setting("truncation", truncation);
  max_length_ = from_json<std::size_t>(truncation["max_length"]);
}

void Framing::read_template(const JsonValue& post_processor) {
  if (text_of(post_processor["type"]) != "TemplateProcessing") refuse_setting("post-processor", post_processor["type"]);
  int sequences = 0;
  for (const JsonValue& piece : post_processor["single"].elements()) {
    if (piece.find("Sequence")) {
      ++sequences;
      continue;
    }
    const JsonValue& token = post_processor["special_tokens"][text_of(piece["SpecialToken"]["id"])];
    // The place of the text splits the template: ids met before it go in front, later ones behind.
    // This is why exactly one sequence is required below.
    std::ranges::copy(from_json<TokenIds>(token["ids"]), std::back_inserter(sequences == 0 ? before_ : after_));
  }
  if (sequences != 1) refuse_setting("template", post_processor["single"]);
}

void Framing::read_padding(const JsonValue& padding) {
  if (text_of(padding["direction"]) == "Left" || !padding["pad_to_multiple_of"].is_null())
    refuse_setting("padding", padding);
  // A single text is the longest of its batch.
  if (text_of(padding["strategy"]) == "BatchLongest") return;
  padded_length_ = from_json<std::uint16_t>(padding["strategy"]["Fixed"]);
  padding_id_ = from_json<TokenId>(padding["pad_id"]);
}

TokenIds Framing::frame(TokenIds ids) const {
  // The special tokens count towards the limit: with a limit of 64 and one token behind, 70 ids
  // are cut to 63 and end up as 64. The inner minimum keeps the unsigned subtraction from
  // wrapping.
  const std::size_t room = max_length_ - std::min(max_length_, before_.size() + after_.size());
  if (ids.size() > room) ids.resize(room);
  ids.insert(ids.begin(), before_.begin(), before_.end());
  ids.insert(ids.end(), after_.begin(), after_.end());
  if (ids.size() < padded_length_) ids.resize(padded_length_, padding_id_);
  return ids;
}

}  // namespace grove
