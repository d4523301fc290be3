#pragma once

#include "base/events.h"
#include "base/jobs.h"
#include "db/roots.h"

namespace grove {

enum class ScanPhase { idle, discovering, indexing, thumbnails, done };
JSON_ENUM(ScanPhase, idle, discovering, indexing, thumbnails, done);

/// Where the progress bar stands as soon as a run has begun.
inline constexpr float kStartedPct = 2;
/// Where a root's own part of the bar ends. Only the end of the run fills it.
inline constexpr float kRootDonePct = 99;

/// How far the indexing job has come. The counts cover the whole run, over all its roots.
struct ScanProgress {
  bool is_scanning = false;
  bool is_paused = false;
  std::optional<std::string> current_root;
  std::uint64_t scanned_files = 0;
  std::uint64_t total_files = 0;
  std::uint64_t indexed_new = 0;
  std::uint64_t moved_relinked = 0;
  std::uint64_t thumbnails_generated = 0;
  std::uint64_t total_thumbs = 0;
  std::uint64_t thumbs_done = 0;
  std::uint64_t roots_done = 0;
  std::uint64_t roots_total = 0;
  ScanPhase phase = ScanPhase::idle;
  float progress_pct = 0;
  std::uint64_t errors = 0;
  std::string message = "Bereit";
};
JSON_RECORD(ScanProgress, is_scanning, is_paused, current_root, scanned_files, total_files, indexed_new, moved_relinked,
            thumbnails_generated, total_thumbs, thumbs_done, roots_done, roots_total, phase, progress_pct, errors,
            message);

/// What the indexing job shares with the commands. Whoever needs both locks takes `progress` first.
struct ScanState {
  Guarded<ScanProgress> progress;
  /// Roots that were asked for while a run was going.
  Guarded<std::vector<Root>> pending;
  JobControl control;
};

/// Where the progress bar stands when the root in work has come to `root_pct` of its own part: the bar spans the whole
/// run, so that it does not fall back when the next root begins.
float run_pct(const ScanProgress& progress, float root_pct);

// These may be called from any thread.

ScanProgress snapshot_scan_progress(const ScanState& scan);

void emit_scan_progress(EventSink& events, const ScanState& scan);

void set_scan_paused(ScanState& scan, bool paused);

}  // namespace grove
