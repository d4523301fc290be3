/*
 * Records in the catalog which assets have their thumbnail, singly or in a batch, and can clear
 * that mark for all of them.
 */
#include "db/thumb_flags.h"

#include "db/transaction.h"

namespace grove {

void mark_thumb_ready(CatalogConnection& db, const FinishedThumbnail& thumbnail) {
  db.execute("UPDATE assets SET thumb_ready = 1 WHERE id = ?1", {thumbnail.asset});
  // The flag is already set here, so an unknown size doesn't hold it back.
  if (thumbnail.width < 1 || thumbnail.height < 1) return;

  // Each side is filled separately: a stored 0 by 600 with a picture of 800 by 500 becomes 800 by
  // 600.
  constexpr const char* kFillSize = R"(
    UPDATE media_meta SET width = CASE WHEN width = 0 THEN ?1 ELSE width END,
                          height = CASE WHEN height = 0 THEN ?2 ELSE height END
    WHERE asset_id = ?3)";
  db.execute(kFillSize, {thumbnail.width, thumbnail.height, thumbnail.asset});
}

void mark_thumbs_ready_tx(CatalogConnection& db, std::span<const FinishedThumbnail> thumbnails) {
  if (thumbnails.empty()) return;
  with_immediate_transaction(db, [&] {
    for (const FinishedThumbnail& thumbnail : thumbnails) ignoring_failure([&] { mark_thumb_ready(db, thumbnail); });
  });
}

void reset_all_thumb_ready(CatalogConnection& db) {
  db.execute("UPDATE assets SET thumb_ready = 0");
}

}  // namespace grove
