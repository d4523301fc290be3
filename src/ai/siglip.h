#pragma once

#include "ai/onnx_session.h"
#include "db/embedding.h"
#include "media/image.h"

// SigLIP 2 has two encoders whose vectors lie close together when a text describes a picture.

namespace grove {

/// The vector of a picture of any size. Fails when the model does not take the picture or gives no vector.
Embedding embed_image_siglip2(OnnxSession& vision_encoder, const Image& image);

/// The red, green and blue planes of 224 pixels a side that the vision encoder takes, with values from -1 to 1.
std::vector<float> to_vision_input(const Image& image);

/// The 64 ids that the text encoder takes: the first 63 of `ids` without padding, the end marker, then padding.
std::vector<std::int64_t> to_text_input(std::span<const std::uint32_t> ids);

/// The vector of a text, given its token ids. Fails like `embed_image_siglip2`.
Embedding embed_text_siglip2(OnnxSession& text_encoder, std::span<const std::uint32_t> ids);

}  // namespace grove
