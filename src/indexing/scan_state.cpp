#include "indexing/scan_state.h"

namespace grove {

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
