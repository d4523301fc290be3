#include "indexing/scan_state.h"

#include <algorithm>

namespace grove {

float run_pct(const ScanProgress& progress, float root_pct) {
  const auto roots = static_cast<float>(std::max<std::uint64_t>(progress.roots_total, 1));
  return (static_cast<float>(progress.roots_done) * kRootDonePct + root_pct) / roots;
}

ScanProgress snapshot_scan_progress(const ScanState& scan) {
  return scan.progress.copy();
}

void emit_scan_progress(EventSink& events, const ScanState& scan) {
  // Under the lock, so that an older record never overtakes a newer one. Emitting does not wait.
  events.emit("scan-progress", *scan.progress.lock());
}

void set_scan_paused(ScanState& scan, bool paused) {
  scan.control.paused = paused;
  const auto progress = scan.progress.lock();
  progress->is_paused = paused;
  if (progress->is_scanning) progress->message = paused ? "Indexierung pausiert" : "Indexierung läuft…";
}

}  // namespace grove
