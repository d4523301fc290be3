#pragma once

#include "base/json.h"
#include "base/time.h"
#include "db/connection.h"
#include "platform/mounts.h"

namespace grove {

struct BatchUpdateDateRequest {
  std::vector<AssetId> asset_ids;
  /// "set" takes `fixed_epoch`; any other text shifts by `offset_seconds`. Without that value the times stay.
  std::string mode;
  std::optional<std::int64_t> offset_seconds;
  std::optional<Epoch> fixed_epoch;
  bool update_file_mtime = false;
};
JSON_RECORD(BatchUpdateDateRequest, asset_ids, mode, offset_seconds, fixed_epoch,
            (update_file_mtime, .defaulted = true));

/// Stores new capture times as "manual" ones, all or none, and answers how many. Unknown ids are passed over, and so is
/// the modification time of a file that is offline, may not be written, or is not the one the catalog knows.
///
/// The connection stays locked while the files are touched. A watcher that saw a file's new time before the catalog has
/// it would take the file for changed, and read its old date again.
std::size_t batch_update_taken_at(CatalogConnection& db, const MountTable& mounts,
                                  const BatchUpdateDateRequest& request);

}  // namespace grove
