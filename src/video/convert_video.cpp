#include "video/convert_video.h"

#include "db/asset_flags.h"
#include "db/asset_paths.h"
#include "db/asset_positions.h"
#include "db/asset_removal.h"
#include "db/roots.h"
#include "db/tags.h"
#include "db/transaction.h"
#include "indexing/cache_cleanup.h"
#include "indexing/cataloguing.h"
#include "platform/trash.h"
#include "video/archive_copy.h"
#include "volumes/root_guard.h"

namespace grove {
namespace {

struct Source {
  AssetDetail detail;
  Path root_folder;
};

Failure unreachable_source() {
  return Failure("Quelldatei nicht erreichbar.");
}

Source look_up_source(CatalogConnection& db, AssetId id) {
  auto detail = select_asset_detail(db, id);
  if (!detail) fail("Video nicht gefunden");
  const auto root = get_root_folder(db, detail->item.root_id);
  if (!root) fail("Root-Ordner nicht gefunden");
  return {std::move(*detail), root->abs_path};
}

/// The source as it was opened, through its root's folder, on the disk and in the folder that the catalog means, and
/// only where it is the file that the catalog knows.
struct OpenSource {
  /// Its real path, which names the copy beside it.
  Path path;
  /// The folder that it was reached in, held open: a copy beside it is written there.
  OpenFolder folder;
  std::shared_ptr<const Descriptor> file;
};

OpenSource open_source(const FileContext& context, const Asset& video) {
  std::optional<Path> root_folder;
  std::optional<FileIdentity> identity;
  {
    const auto db = context.catalog.lock();
    root_folder = mounted_root_folder(*db, context.mounts, video.root_id);
    identity = select_file_identity(*db, video.id);
  }
  const auto reached = root_folder ? reach_root_file(*root_folder, video.rel_path) : std::nullopt;
  if (!reached) throw unreachable_source();
  std::optional<Descriptor> file;
  try {
    file = open_catalogued_file(*reached, identity);
  } catch (const SystemFailure&) {
    // It has gone since it was reached.
    throw unreachable_source();
  }
  // Another file, be it a hard link to another video, has taken its name.
  if (!file) throw replaced_file_error();
  return {reached->path(), reached->folder.again(), std::make_shared<const Descriptor>(std::move(*file))};
}

/// None when `file` lies outside `folder`.
std::optional<std::string> path_below(const Path& folder, const Path& file) {
  const Path real_folder = normalize_path(folder);
  const Path real_file = normalize_path(file);
  if (!is_path_inside(real_file, real_folder)) return std::nullopt;
  return real_file.lexically_relative(real_folder);
}

/// Where a copy lies below the source's root: in the folder that the source was reached in, or in one that the user
/// chose. None where it lies outside.
std::optional<std::string> place_of_copy(const ConvertTask& task, const Source& source, const Path& copy) {
  if (task.output_folder) return path_below(source.root_folder, copy);
  return (Path(source.detail.item.rel_path).parent_path() / copy.filename()).native();
}

/// Reads the copy through the folder that it was written in, which its path may no longer lead to.
ScannedFile describe_copy(const ConvertTask& task, const Source& source, const OpenFolder& folder, const Path& name,
                          const std::string& rel_path) {
  const Asset& original = source.detail.item;
  ScannedFile copy = prepare_scanned_file(original.root_id, folder, name, true);
  copy.abs_path = join_rel_path(source.root_folder, rel_path);
  copy.rel_path = rel_path;
  copy.rel_dir = Path(rel_path).parent_path();
  if (task.preserve_timestamps && original.taken_at_epoch != 0) copy.metadata.taken_at = original.taken_at_epoch;
  copy.metadata.lat = source.detail.lat;
  copy.metadata.lon = source.detail.lon;
  return copy;
}

/// A row that was there already keeps its time or place, and a scan or the watcher knew nothing of the source.
void correct_time_and_place(CatalogConnection& db, AssetId id, const MediaMetadata& metadata) {
  db.execute("UPDATE assets SET taken_at_epoch = ?1 WHERE id = ?2 AND date_source <> 'manual'",
             {metadata.taken_at, id});
  if (metadata.lat && metadata.lon) batch_update_gps(db, {{id}, metadata.lat, metadata.lon});
}

void copy_attributes(CatalogConnection& db, const Asset& from, AssetId to) {
  with_immediate_transaction(db, [&] {
    if (from.rating >= 1) update_asset_rating(db, to, from.rating);
    // The copy may have taken over the row of an earlier one, which was a favourite already.
    if (from.is_favorite && !toggle_asset_favorite(db, to)) toggle_asset_favorite(db, to);
    if (from.color_label) update_asset_color_label(db, to, from.color_label);
    if (from.pick_flag) update_asset_pick_flag(db, to, from.pick_flag);
    for (const Tag& tag : fetch_asset_tags(db, from.id)) assign_tag_to_asset(db, {&to, 1}, tag.full_path);
  });
}

/// `opened` is the source as it was when the copy was made of it, `now` as it is after.
void catalog_copy(const ConvertTask& task, Catalog& catalog, const Source& opened, const Source& now,
                  const OpenFolder& folder, const Path& copy) {
  const auto rel_path = place_of_copy(task, opened, copy);
  if (!rel_path) return;
  const ScannedFile file = describe_copy(task, opened, folder, copy.filename(), *rel_path);
  const auto [kind, id] = catalog_file(catalog, file);
  if (kind != UpsertOutcome::New) correct_time_and_place(*catalog.lock(), id, file.metadata);
  if (task.copy_app_metadata) copy_attributes(*catalog.lock(), now.detail.item, id);
}

void retire_source(const FileContext& context, AssetId id) {
  const auto source = look_up_writable_asset(context, id);
  with_prefix("Original in Papierkorb verschieben fehlgeschlagen: ", [&] {
    if (!source) throw unreachable_source();
    const CheckedFile& file = reachable_checked_file(*source, unreachable_source().what());
    move_to_trash(file.folder, file.name);
  });
  // Rows that stay are marked as missing by the next scan.
  ignoring_failure([&] { delete_asset_rows_tx(*context.catalog.lock(), id); });
  const Path cache_folder = context.catalog.lock()->cache_folder();
  remove_asset_cache_files(cache_folder, id);
}

}  // namespace

Path convert_video_to_archive(const ConvertTask& task, const FileContext& context,
                              const std::function<void(double)>& on_progress) {
  Catalog& catalog = context.catalog;
  Source source = look_up_source(*catalog.lock(), task.asset_id);
  OpenSource opened = open_source(context, source.detail.item);
  source.detail.item.abs_path = std::move(opened.path);

  Path copy = write_archive_copy(task, catalog, source.detail.item, opened.folder, opened.file, on_progress);

  // Encoding can take hours, in which the user may have rated, moved or deleted the source.
  const Source now = look_up_source(*catalog.lock(), task.asset_id);
  const OpenFolder& folder = task.output_folder ? *task.output_folder : opened.folder;
  with_prefix("Konvertierte Datei katalogisieren fehlgeschlagen: ",
              [&] { catalog_copy(task, catalog, source, now, folder, copy); });
  if (!task.keep_original) retire_source(context, task.asset_id);
  return copy;
}

}  // namespace grove
