/*
 * Probes files for their capture time without the database, then writes a batch of results in one
 * transaction, so the slow reading needs no lock.
 */
#include "indexing/reread_dates.h"

#include "db/transaction.h"
#include "media/metadata.h"

namespace grove {

RereadDate reread_date(const DateToReread& file, bool filename_date_heuristic) {
  const Path path(file.source);
  const auto media_class = classify_media_file(path);
  if (!media_class) return {.asset = file.asset};
  const MediaMetadata metadata = extract_media_metadata(path, *media_class, filename_date_heuristic);
  return {.asset = file.asset, .taken_at = metadata.taken_at, .date_source = metadata.date_source};
}

void store_reread_dates(CatalogConnection& db, std::span<const RereadDate> dates) {
  // The mark is cleared even where the sources differ and the time stays. Once it is cleared, a
  // repeated result for that asset changes nothing.
  constexpr const char* kStore = R"(
    UPDATE assets SET taken_at_epoch = IIF(date_source = ?3, ?2, taken_at_epoch), reread_date = 0
    WHERE id = ?1 AND reread_date = 1)";
  with_immediate_transaction(db, [&] {
    for (const RereadDate& date : dates) db.execute(kStore, {date.asset, date.taken_at, date.date_source});
  });
}

}  // namespace grove
