/*
 * Darkens, mixes and pushes frames for the transitions. Fades and blends treat a frame as one flat
 * run of bytes, as every colour channel is weighted alike, while a push copies parts of rows.
 * Tasks of one call write separate pieces or rows of the target, so they share nothing that needs
 * a lock.
 */
#include "slideshow/frame_kernels.h"

#include <algorithm>
#include <cmath>

namespace grove {
namespace {

constexpr std::size_t kPieceBytes = 65'536;

/// Calls `body` with the offset and the length of each piece of `frame`.
void for_each_piece(WorkerPool& pool, const Image& frame, const auto& body) {
  const std::size_t size = frame.pixels.size();
  // The count rounds up, so 100,000 bytes make two pieces, of 65,536 and 34,464 bytes.
  pool.parallel_for((size + kPieceBytes - 1) / kPieceBytes, [&](std::size_t piece) {
    const std::size_t offset = piece * kPieceBytes;
    body(offset, std::min(kPieceBytes, size - offset));
  });
}

/// No weighted sum exceeds 16 bits. Saying so lets the compiler work on twice as many at once.
std::uint8_t round_weighted(std::uint32_t sum) {
  // The largest sum is 255 * 256, and with 128 added for rounding it is 65,408, which still fits.
  // A weight above 256 could wrap.
  return static_cast<std::uint16_t>(sum + kWholeWeight / 2) / kWholeWeight;
}

double ease_in_out_cubic(double f) {
  const double rest = 2 - 2 * f;
  return f < 0.5 ? 4 * f * f * f : 1 - rest * rest * rest / 2;
}

void copy_rows_parallel(WorkerPool& pool, Image& target, const Image& outgoing, const Image& incoming,
                        std::size_t shift) {
  // `shift` must not exceed the width, or this unsigned difference wraps.
  const std::size_t kept = target.width - shift;
  pool.parallel_for(target.height, [&](std::size_t y) {
    std::copy_n(outgoing.at(shift, y), kept * kRgb, target.at(0, y));
    std::copy_n(incoming.at(0, y), shift * kRgb, target.at(kept, y));
  });
}

}  // namespace

void fade_frame_parallel(WorkerPool& pool, Image& target, const Image& source, std::uint32_t factor) {
  for_each_piece(pool, target, [&](std::size_t offset, std::size_t length) {
    const std::uint8_t* from = &source.pixels[offset];
    std::transform(from, from + length, &target.pixels[offset],
                   [factor](std::uint8_t value) { return round_weighted(value * factor); });
  });
}

void blend_frames_parallel(WorkerPool& pool, Image& target, const Image& a, const Image& b, std::uint32_t weight_b) {
  for_each_piece(pool, target, [&](std::size_t offset, std::size_t length) {
    const std::uint8_t* from = &a.pixels[offset];
    std::transform(from, from + length, &b.pixels[offset], &target.pixels[offset],
                   [weight_b](std::uint8_t in_a, std::uint8_t in_b) {
                     return round_weighted(in_a * (kWholeWeight - weight_b) + in_b * weight_b);
                   });
  });
}

void render_slide_push(WorkerPool& pool, Image& target, const Image& outgoing, const Image& incoming, double progress) {
  // The clamp holds the shift between 0 and the width. At progress 0.25 the easing gives 0.0625,
  // so a frame 1920 wide moves by 120.
  const double shift = std::round(target.width * ease_in_out_cubic(std::clamp(progress, 0.0, 1.0)));
  copy_rows_parallel(pool, target, outgoing, incoming, static_cast<std::size_t>(shift));
}

}  // namespace grove
