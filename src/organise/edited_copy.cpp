#include "organise/edited_copy.h"

#include <cmath>

#include "base/text.h"
#include "db/assets.h"
#include "indexing/cataloguing.h"
#include "media/adjust_colours.h"
#include "media/partial_hash.h"
#include "media/render_crop.h"
#include "platform/pending_file.h"
#include "volumes/output_folder.h"
#include "volumes/read_only_roots.h"
#include "volumes/root_guard.h"

namespace grove {
namespace {

/// Fractions this close to each other count as the same place.
constexpr double kSliver = 0.001;
constexpr int kLastCopyNumber = 9999;

struct Original {
  AssetDetail detail;
  MediaClass media_class;

  const Path& path() const { return detail.item.abs_path; }
};

/// A rectangle may reach beyond the photo, but not lie outside it.
void check_rectangle(const SaveCropRequest& request) {
  const auto is_sound = [](double start, double length) {
    return std::isfinite(start + length) && length > kSliver && start < 1 && start + length > 0;
  };
  if (!is_sound(request.x, request.width) || !is_sound(request.y, request.height)) fail("Ungültiger Bildausschnitt.");
}

Original find_original(Catalog& catalog, const MountTable& mounts, AssetId id) {
  std::optional<AssetDetail> detail = select_asset_detail(*catalog.lock(), id);
  if (!detail) fail("Datei nicht im Katalog gefunden.");
  Asset& asset = detail->item;
  if (asset.media_type == "video") fail("Bildausschnitte werden nur für Fotos unterstützt.");
  // The copy goes beside the original, and another disk may have been mounted in place of its own.
  const auto root_folder = mounted_root_folder(*catalog.lock(), mounts, asset.root_id);
  if (!asset.is_online || !root_folder) fail("Das Laufwerk dieser Datei ist aktuell offline.");
  const auto file = find_root_file(*root_folder, asset.abs_path);
  if (!file) fail("Originaldatei wurde auf der Festplatte nicht gefunden.");
  if (!file->contained) throw outside_root_error();
  asset.abs_path = file->path;
  std::optional<MediaClass> media_class = classify_media_file(asset.abs_path);
  if (!media_class) fail("Nicht unterstütztes Bildformat.");
  return {std::move(*detail), std::move(*media_class)};
}

/// Renders the copy into an unfinished file beside `target`, and has `commit` give that a name and answer it.
SaveCropResult write_copy(const Original& original, const SaveCropRequest& request, CopyFormat format,
                          const Path& target, const std::function<Path(PendingFile&)>& commit) {
  const RenderedFile copy =
      render_crop_file(original.path(), original.media_class, {request.x, request.y, request.width, request.height},
                       format, request.adjustments.value_or(ImageAdjustments()));
  with_prefix("Zielordner Fehler: ", [&] { create_folders(target.parent_path()); });
  remove_abandoned_files(target.parent_path());
  PendingFile file = with_prefix("Zieldatei erstellen Fehler: ", [&] { return PendingFile(target); });
  with_prefix(format == CopyFormat::png ? "PNG-Speichern fehlgeschlagen: " : "JPEG-Speichern fehlgeschlagen: ",
              [&] { file.write(copy.bytes); });
  const Path written = commit(file);
  return {written, written.filename(), copy.size.width, copy.size.height};
}

SaveCropResult save_at_chosen_path(Catalog& catalog, const Path& data_folder, const Original& original,
                                   const SaveCropRequest& request) {
  const std::string chosen = request.output_path.value_or("");
  if (trim(chosen).empty()) fail("Kein Zielpfad angegeben.");
  if (is_same_file(normalize_path(chosen), original.path()))
    fail("Das Originalfoto darf nicht überschrieben werden. Bitte einen anderen Dateinamen wählen.");
  const Path target = check_output_dir(chosen, data_folder, catalog);

  const auto says_png = [](const std::optional<std::string>& text) { return text && to_ascii_lower(*text) == "png"; };
  const CopyFormat format =
      says_png(file_extension(chosen)) || says_png(request.format) ? CopyFormat::png : CopyFormat::jpg;
  return write_copy(original, request, format, target, [&](PendingFile& file) {
    with_prefix("Speichern fehlgeschlagen: ", [&] { file.commit_replacing(); });
    return Path(target);
  });
}

/// The original's folder, where it really lies.
Path writable_folder_of(Catalog& catalog, const Original& original) {
  if (!original.path().has_parent_path()) fail("Zielordner nicht ermittelbar.");
  Path folder = normalize_path(original.path().parent_path());
  std::vector<RootLocation> locations = list_read_only_roots(*catalog.lock());
  if (original.detail.item.read_only || ReadOnlyRoots(std::move(locations)).holding(folder))
    fail("Dieser Ordner ist schreibgeschützt. Bitte nutze 'Speichern unter…'.");
  return folder;
}

std::string_view name_suffix(const SaveCropRequest& request) {
  const bool whole =
      std::max(request.x, request.y) <= kSliver && std::min(request.width, request.height) >= 1 - kSliver;
  return whole && request.adjustments && !adjustments_are_identity(*request.adjustments) ? "edit" : "crop";
}

SaveCropResult save_alongside(Catalog& catalog, const Original& original, const SaveCropRequest& request) {
  const Path folder = writable_folder_of(catalog, original);
  const bool png = request.format == "png";
  const auto numbered = [&](int number) {
    return folder / fmt::format("{}_{}_{}.{}", original.path().stem().native(), name_suffix(request), number,
                                png ? "png" : "jpg");
  };
  return write_copy(original, request, png ? CopyFormat::png : CopyFormat::jpg, numbered(1), [&](PendingFile& file) {
    for (int number = 1; number <= kLastCopyNumber; ++number) {
      Path name = numbered(number);
      // The look only spares a sync for every name that is taken. The rename decides.
      if (path_exists(name)) continue;
      if (with_prefix("Speichern fehlgeschlagen: ", [&] { return file.commit_as_new(name); })) return name;
    }
    fail("Konnte keinen freien Dateinamen finden.");
  });
}

/// What the library knows of the original, which can be more than its EXIF data say (a date set by hand).
MediaMetadata inherited_metadata(const AssetDetail& original, const SaveCropResult& copy) {
  return {.width = static_cast<std::int32_t>(copy.width),
          .height = static_cast<std::int32_t>(copy.height),
          .camera_make = original.camera_make,
          .camera_model = original.camera_model,
          .lens_model = original.lens_model,
          .iso = original.iso,
          .aperture = original.aperture,
          .shutter_speed = original.shutter_speed,
          .focal_length = original.focal_length,
          .lat = original.lat,
          .lon = original.lon,
          .taken_at = original.item.taken_at_epoch,
          .date_source = original.date_source};
}

void mark_asset_as_crop(CatalogConnection& db, AssetId id, Epoch taken_at) {
  db.execute("UPDATE assets SET is_crop = 1, taken_at_epoch = ?1 WHERE id = ?2", {taken_at, id});
}

AssetId catalog_copy(Catalog& catalog, const AssetDetail& original, const SaveCropResult& copy) {
  const Path& path = copy.output_path;
  const FileStatus status = with_prefix("Gespeicherte Datei nicht lesbar: ", [&] { return file_status(path); });
  const Path rel_dir = Path(original.item.rel_path).parent_path();
  const ScannedFile file{.root_id = original.item.root_id,
                         .abs_path = path,
                         .rel_path = rel_dir / copy.file_name,
                         .rel_dir = rel_dir,
                         .file_name = copy.file_name,
                         .file_hash_partial = compute_partial_hash(path).hash,
                         .file_size = static_cast<std::int64_t>(status.size),
                         .mtime_epoch = mtime_epoch_of(status),
                         .media_class = classify_media_file(path).value_or(MediaClass()),
                         .metadata = inherited_metadata(original, copy)};
  const AssetId id = catalog_file(catalog, file).id;
  mark_asset_as_crop(*catalog.lock(), id, original.item.taken_at_epoch);
  return id;
}

}  // namespace

SaveCropResult save_image_crop(Catalog& catalog, const MountTable& mounts, EventSink& events, const Path& data_folder,
                               const SaveCropRequest& request) {
  check_rectangle(request);
  const Original original = find_original(catalog, mounts, request.asset_id);
  if (request.mode != "alongside") return save_at_chosen_path(catalog, data_folder, original, request);

  SaveCropResult copy = save_alongside(catalog, original, request);
  copy.asset_id = catalog_copy(catalog, original.detail, copy);
  events.library_updated();
  return copy;
}

}  // namespace grove
