/*
 * Times making an HD preview and saving an adjusted copy of one 12 MP photo, each sent as an app
 * command and compared with a plain library doing the same kind of work. The sample is first
 * copied into the test app's folder and linked as a root, because the commands take an asset id.
 * Without a sample nothing is measured and the program only prints a note.
 */
#include "media/preview.h"
#include "organise/edited_copy.h"
#include "support/app/test_app.h"
#include "support/jpeg_yardstick.h"
#include "support/measure.h"
#include "support/testing.h"
#include "support/vips_yardstick.h"

namespace grove {
namespace {

constexpr int kRuns = 9;
constexpr int kCopyQuality = 92;
/// The program's reduction inside the codec for a 12 MP photo at the HD preview's size: libvips' thumbnail decodes
/// four times these pixels.
constexpr unsigned kHdPreviewShrink = 2;

// None of these is zero, so no step can drop out as neutral, and 3 degrees is no quarter turn that
// merely moves pixels.
constexpr ImageAdjustments kEverything{.exposure_ev = 0.3,
                                       .highlights = -20,
                                       .shadows = 20,
                                       .brightness = 5,
                                       .contrast = 10,
                                       .saturation = 15,
                                       .warmth = 10,
                                       .tint = 5,
                                       .sepia = 10,
                                       .sharpen = 100,
                                       .rotation_deg = 3};

void measure_editor(const Path& sample) {
  TestApp app;
  const Path photo = make_file(app.folder / "photos/a.jpg", read_file(sample));
  const AssetId id = app.asset_at(app.link_folder(photo.parent_path()), "a.jpg");
  // Outside `photos`, so that the yardsticks' output does not land in the linked folder.
  const Path scratch = app.folder / "yardstick.jpg";

  const auto make_preview = [&] { app.call("ensure_hd_preview", json_object("assetId", id)); };
  report_ratio("HD preview of 12 MP / libvips' thumbnail", kRuns,
               Timed{make_preview, [&] { app.call("prune_preview_cache"); }},
               Timed{[&] { save_vips_thumbnail(photo, scratch, kHdPreviewEdge); }}, 1);
  // This yardstick only decodes and writes no file, hence a bound of 2 where the complete
  // thumbnail has 1.
  report_ratio("HD preview of 12 MP / libjpeg-turbo decoding at its scale", kRuns,
               Timed{make_preview, [&] { app.call("prune_preview_cache"); }},
               Timed{[&] { decode_jpeg(photo, kHdPreviewShrink); }}, 2);

  const SaveCropRequest request{
      .asset_id = id, .width = 1, .height = 1, .mode = "alongside", .adjustments = kEverything};
  report_ratio("saving every adjustment / libjpeg-turbo decode and encode", kRuns,
               Timed{[&] { app.call("save_image_crop", json_object("req", request)); }},
               Timed{[&] { recompress_jpeg(photo, scratch, kCopyQuality); }}, 3);
}

}  // namespace
}  // namespace grove

int main() {
  return grove::run_as_main([] {
    if (const auto sample = grove::sample_file("camera/phone-12mp.jpg")) {
      grove::measure_editor(*sample);
    } else {
      fmt::print("  skipped: FRAMEGROVE_SAMPLES is not set\n");
    }
  });
}
