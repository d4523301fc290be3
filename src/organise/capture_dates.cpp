#include "organise/capture_dates.h"

#include <algorithm>
#include <limits>

#include "db/asset_paths.h"
#include "db/assets.h"
#include "db/transaction.h"
#include "indexing/scanned_file.h"
#include "platform/files.h"
#include "volumes/read_only_roots.h"
#include "volumes/root_guard.h"

namespace grove {
namespace {

/// The first and the last second that NTFS can record.
constexpr Epoch kEarliestFileTime = -11'644'473'600;
constexpr Epoch kLatestFileTime = 910'692'730'085;
constexpr unsigned kAnyWritePermission = 0222;

struct DateEdit {
  Asset asset;
  Epoch taken_at = 0;
  /// What the file's modification time has become, if it was set.
  std::optional<Epoch> modified_at;
};

Epoch new_capture_time(Epoch stored, const BatchUpdateDateRequest& request) {
  if (request.mode == "set") return request.fixed_epoch.value_or(stored);
  Epoch shifted = 0;
  if (!__builtin_add_overflow(stored, request.offset_seconds.value_or(0), &shifted)) return shifted;
  return stored < 0 ? std::numeric_limits<Epoch>::min() : std::numeric_limits<Epoch>::max();
}

/// All times are read before any is stored, so an id that is listed twice is not shifted twice.
std::vector<DateEdit> plan_edits(CatalogConnection& db, const BatchUpdateDateRequest& request) {
  std::vector<DateEdit> edits;
  for (Asset& asset : select_assets_by_id(db, request.asset_ids)) {
    const Epoch taken_at = new_capture_time(asset.taken_at_epoch, request);
    edits.push_back({.asset = std::move(asset), .taken_at = taken_at});
  }
  return edits;
}

/// Answers the time that the file has afterwards, since file systems round it, as the scan will read it.
std::optional<Epoch> try_set_file_time(const CheckedFile& file, Epoch time) {
  if (file.status.kind != FileKind::regular || (file.status.permissions & kAnyWritePermission) == 0)
    return std::nullopt;
  if (!ignoring_failure([&] { file.folder.set_modified_time(file.name, {.seconds = time}); })) return std::nullopt;
  const auto after = file.folder.status(file.name);
  return after ? mtime_epoch_of(*after) : std::max<Epoch>(time, 0);
}

void set_file_times(CatalogConnection& db, const MountTable& mounts, std::span<DateEdit> edits) {
  const ReadOnlyRoots read_only_roots(list_read_only_roots(db));
  for (DateEdit& edit : edits) {
    // 0 is no date; a scan of an old print may be dated before 1970.
    if (edit.asset.read_only || edit.taken_at == 0) continue;
    // A capture time is this machine's wall clock; a file time is the instant at which it showed it.
    const auto instant = instant_of_wall_clock(edit.taken_at);
    if (!instant || *instant < kEarliestFileTime || *instant > kLatestFileTime) continue;
    // While a volume is away, its path may lead to another disk's file.
    const auto root_folder = edit.asset.is_online ? mounted_root_folder(db, mounts, edit.asset.root_id) : std::nullopt;
    if (!root_folder) continue;
    // Through the folder that was checked: another program may lead its path elsewhere, and another disk may have
    // been mounted over it.
    const auto known = select_file_identity(db, edit.asset.id);
    const auto reach = [&] { return reach_catalogued_file(*root_folder, edit.asset.rel_path, known); };
    const auto file = ignoring_failure(reach).value_or(std::nullopt);
    if (!file || read_only_roots.holding(file->path().lexically_normal())) continue;
    edit.modified_at = try_set_file_time(*file, *instant);
  }
}

void store_manual_taken_at(CatalogConnection& db, std::span<const DateEdit> edits) {
  constexpr const char* kStore = R"(
    UPDATE assets SET taken_at_epoch = ?2, date_source = 'manual', mtime_epoch = COALESCE(?3, mtime_epoch)
    WHERE id = ?1)";
  for (const DateEdit& edit : edits) db.execute(kStore, {edit.asset.id, edit.taken_at, edit.modified_at});
}

}  // namespace

std::size_t batch_update_taken_at(CatalogConnection& db, const MountTable& mounts,
                                  const BatchUpdateDateRequest& request) {
  std::vector<DateEdit> edits = plan_edits(db, request);
  if (edits.empty()) return 0;
  if (request.update_file_mtime) set_file_times(db, mounts, edits);
  with_immediate_transaction(db, [&] { store_manual_taken_at(db, edits); });
  return edits.size();
}

}  // namespace grove
