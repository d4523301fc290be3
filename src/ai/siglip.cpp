/*
 * Shapes pictures and token ids into the fixed-size inputs of two ONNX encoders and turns what
 * these give back into normalised vectors. Both embedding functions go the same way: prepare the
 * input, run the session with a batch of one, then let `pooled_vector` choose the output.
 */
#include "ai/siglip.h"

#include "media/resize.h"

namespace grove {
namespace {

constexpr std::uint32_t kImageSide = 224;
constexpr std::size_t kTextLength = 64;
constexpr std::int64_t kPaddingId = 0;
constexpr std::int64_t kEndId = 1;

}  // namespace

std::vector<float> to_vision_input(const Image& image) {
  const Image square = resize_image(image, {kImageSide, kImageSide}, ResizeFilter::triangle);
  constexpr std::size_t kPixels = std::size_t{kImageSide} * kImageSide;
  std::vector<float> planes(kRgb * kPixels);
  // The source keeps a pixel's channels together, while the result holds one whole plane after
  // another. Stepping by `square.channels` passes over a fourth channel. A byte of 0 becomes -1
  // and 255 becomes 1.
  for (std::size_t channel = 0; channel < kRgb; ++channel) {
    for (std::size_t pixel = 0; pixel < kPixels; ++pixel)
      planes[channel * kPixels + pixel] = float(square.pixels[pixel * square.channels + channel]) / 127.5F - 1;
  }
  return planes;
}

namespace {

/// Exports differ in what they call the pooled vector, but it is the one with two dimensions.
Embedding pooled_vector(std::vector<OutputTensor> outputs, std::string_view encoder) {
  OutputTensor* pooled = nullptr;
  for (OutputTensor& output : outputs) {
    if (output.name == "pooler_output") return normalize_embedding(std::move(output.values));
    // Only a fallback, so the loop goes on: `pooler_output` wins even when it comes later.
    if (output.shape.size() == 2) pooled = &output;
  }
  if (!pooled) fail("SigLIP2 {}-Output fehlte", encoder);
  return normalize_embedding(std::move(pooled->values));
}

}  // namespace

Embedding embed_image_siglip2(OnnxSession& vision_encoder, const Image& image) {
  const std::vector<float> planes = to_vision_input(image);
  const auto run = [&] { return vision_encoder.run("pixel_values", {1, kRgb, kImageSide, kImageSide}, planes); };
  return pooled_vector(with_prefix("SigLIP2 Vision Fehler: ", run), "Vision");
}

std::vector<std::int64_t> to_text_input(std::span<const std::uint32_t> ids) {
  std::vector<std::int64_t> input(ids.begin(), ids.end());
  input.resize(kTextLength - 1, kPaddingId);
  // Cutting to 63 first leaves room for the end marker. The ids 5, 1, 0 become 5, 1 here, get no
  // second marker and are padded again below.
  std::erase(input, kPaddingId);
  if (input.empty() || input.back() != kEndId) input.push_back(kEndId);
  input.resize(kTextLength, kPaddingId);
  return input;
}

Embedding embed_text_siglip2(OnnxSession& text_encoder, std::span<const std::uint32_t> ids) {
  const std::vector<std::int64_t> input = to_text_input(ids);
  const auto run = [&] { return text_encoder.run("input_ids", {1, kTextLength}, input); };
  return pooled_vector(with_prefix("SigLIP2 Text Fehler: ", run), "Text");
}

}  // namespace grove
