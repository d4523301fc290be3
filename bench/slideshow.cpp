// Rendering a slideshow against ffmpeg alone, which encodes the same frames with the same arguments.

#include <algorithm>
#include <cmath>
#include <random>

#include "media/decode.h"
#include "media/encode.h"
#include "platform/environment.h"
#include "slideshow/assembly.h"
#include "slideshow/photo_segment.h"
#include "support/measure.h"
#include "support/recorded_events.h"
#include "support/test_media.h"

namespace grove {
namespace {

constexpr int kSlides = 20;
constexpr PixelSize kPhotoSize{4000, 3000};
constexpr int kPhotoQuality = 90;
constexpr int kRuns = 3;

/// Shapes of several sizes under a sensor's noise, so that the file is as large as a camera's.
Path make_detailed_photo(const Path& path, unsigned seed) {
  std::minstd_rand random(seed);
  std::vector<double> wave(kPhotoSize.width + kPhotoSize.height);
  for (std::size_t i = 0; i < wave.size(); ++i) {
    const auto at = static_cast<double>(i + 300UL * seed);
    wave[i] = std::sin(at / 230) + 0.5 * std::sin(at / 37) + 0.25 * std::sin(at / 5);
  }
  auto image = Image::blank(kPhotoSize);
  for (std::size_t y = 0; y < image.height; ++y) {
    for (std::size_t x = 0; x < image.width; ++x) {
      const double grey = 120 + 25 * wave[x] * wave[y] + static_cast<double>(random() % 16);
      for (std::size_t c = 0; c < kRgb; ++c)
        image.at(x, y)[c] = static_cast<std::uint8_t>(grey + 20 * wave[(x + y) / (c + 1)]);
    }
  }
  return make_file(path, encode_jpeg(image, kPhotoQuality));
}

void run() {
  const TemporaryFolder folder;
  // The shortest slides there are: decoding and transitions weigh the most, and the frames fit on a disk.
  const SlideshowExportRequest request{.width = 1920,
                                       .height = 1080,
                                       .fps = 30,
                                       .slide_duration_sec = 1.5,
                                       .transition = "crossfade",
                                       .ken_burns = true};
  std::vector<SlideshowSlide> slides;
  for (int i = 1; i <= kSlides; ++i) slides.push_back({make_detailed_photo(folder / fmt::format("{}.jpg", i), i)});

  SlideshowExportState state;
  RecordedEvents events;
  const OpenFolder out = OpenFolder::open(folder);
  const auto render = [&] { mux_slideshow_video(slides, request, out, "show.mp4", {state, events}); };
  // The first render asks ffmpeg which encoders it has, once for the process: that must be the real one.
  render();

  const Path frames = folder / "frames.rgb";
  {
    const StandInTool recorder("ffmpeg", fmt::format("cat > '{}'", frames.native()));
    // There is no video at the end of this run.
    ignoring_failure(render);
  }
  Descriptor::open_regular_file(frames).sync();
  const PhotoRun run{.slides = std::vector<PhotoSlide>(kSlides), .output = folder / "alone.mp4", .single_pass = true};
  Command alone = photo_encode_command(run, RenderSettings::of(request)).command();
  std::ranges::replace(alone.arguments, std::string("pipe:0"), frames.native());
  report_ratio("20 photos of 12 MP at 1080p30 / ffmpeg alone", kRuns, Timed{render},
               Timed{[&] { run_process(alone, kNoTimeLimit); }}, 1.5);
  if (file_status(run.output).size != file_status(folder / "show.mp4").size) fail("The two videos differ");
  report_limit("peak memory", peak_memory_mb(), 600, "MB");
}

}  // namespace
}  // namespace grove

int main() {
  grove::prepare_process();
  grove::prepare_image_libraries();
  grove::run();
}
