#include "slideshow/export_state.h"

#include "base/failure.h"

namespace grove {

SlideshowExportProgress SlideshowJob::publish(const std::function<void(SlideshowExportProgress&)>& change) const {
  const auto progress = state.progress.lock();
  change(*progress);
  // Under the lock, so that the end of one export is never heard after the start of the next.
  events.emit("slideshow-export-progress", *progress);
  return *progress;
}

void SlideshowJob::update_slideshow_progress(std::uint64_t current_slide, std::uint64_t total_slides,
                                             double progress_pct, SlideshowStatus status, std::string message) const {
  publish([&](SlideshowExportProgress& progress) {
    progress.current_slide = current_slide;
    progress.total_slides = total_slides;
    progress.progress_pct = progress_pct;
    progress.status = status;
    progress.message = std::move(message);
  });
}

void SlideshowJob::stop_if_cancelled() const {
  if (cancelled()) fail("Abgebrochen");
}

}  // namespace grove
