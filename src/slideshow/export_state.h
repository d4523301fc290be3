#pragma once

#include "base/events.h"
#include "base/jobs.h"
#include "slideshow/slideshow_records.h"

namespace grove {

/// The one slideshow export that can run at a time. Any thread.
struct SlideshowExportState {
  Guarded<SlideshowExportProgress> progress;
  JobControl control;
};

/// What the rendering has of its job: it reports through it, and looks for a cancel.
struct SlideshowJob {
  SlideshowExportState& state;
  EventSink& events;

  /// Changes the record and announces it.
  SlideshowExportProgress publish(const std::function<void(SlideshowExportProgress&)>& change) const;

  void update_slideshow_progress(std::uint64_t current_slide, std::uint64_t total_slides, double progress_pct,
                                 SlideshowStatus status, std::string message) const;

  const std::atomic<bool>& cancelled() const { return state.control.cancelled; }
  void stop_if_cancelled() const;
};

}  // namespace grove
