#include "db/capture_clock.h"

#include "db/transaction.h"

namespace grove {
namespace {

constexpr const char* kDoneMarker = "capture_times_by_wall_clock";

}  // namespace

void file_instants_by_wall_clock_once(CatalogConnection& db) {
  if (db.prepare("SELECT value FROM app_meta WHERE key = ?1", {kDoneMarker}).step()) return;
  // SQLite turns an instant into this machine's clock as the C library does; a year it cannot place keeps its time.
  constexpr const char* kTurn = R"(
    UPDATE assets
    SET taken_at_epoch = coalesce(CAST(strftime('%s', taken_at_epoch, 'unixepoch', 'localtime') AS INTEGER),
                                  taken_at_epoch)
    WHERE date_source IN ('container', 'filesystem') AND taken_at_epoch IS NOT NULL AND taken_at_epoch <> 0)";
  with_immediate_transaction(db, [&] {
    db.execute(kTurn);
    db.execute("INSERT OR REPLACE INTO app_meta (key, value) VALUES (?1, '1')", {kDoneMarker});
  });
}

}  // namespace grove
