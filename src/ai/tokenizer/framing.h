#pragma once

#include <limits>

#include "ai/tokenizer/component.h"

namespace grove {

/// What a tokenizer does to a text's ids at the end: it cuts them, puts special tokens around them and pads them.
class Framing {
 public:
  Framing(const JsonValue& truncation, const JsonValue& post_processor, const JsonValue& padding);

  TokenIds frame(TokenIds ids) const;

 private:
  void read_truncation(const JsonValue& truncation);
  void read_template(const JsonValue& post_processor);
  void read_padding(const JsonValue& padding);

  /// Includes the special tokens.
  std::size_t max_length_ = std::numeric_limits<std::size_t>::max();
  TokenIds before_;
  TokenIds after_;
  std::size_t padded_length_ = 0;
  TokenId padding_id_ = 0;
};

}  // namespace grove
