#include "organise/edited_copy.h"

#include <cmath>

#include "base/text.h"
#include "db/asset_paths.h"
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
  /// The photo as it was checked, in its folder held open: what is written beside it goes there.
  CheckedFile file;
  /// The photo itself, open, so that the copy is made of the file that was checked.
  Descriptor source;

  /// For messages, and for what asks about paths: the folder's name may lead elsewhere by now.
  Path path() const { return file.path(); }
};

/// A rectangle may reach beyond the photo, but not lie outside it.
void check_rectangle(const SaveCropRequest& request) {
  const auto is_sound = [](double start, double length) {
    return std::isfinite(start + length) && length > kSliver && start < 1 && start + length > 0;
  };
  if (!is_sound(request.x, request.width) || !is_sound(request.y, request.height)) fail("Ungültiger Bildausschnitt.");
}

/// Opens the file that was checked, and fails where another program has put a file of its own at the name since.
Descriptor open_checked(const CheckedFile& file) {
  std::optional<Descriptor> opened = open_catalogued_file(file, file.status.identity);
  if (!opened) throw replaced_file_error();
  return std::move(*opened);
}

Original find_original(Catalog& catalog, const MountTable& mounts, AssetId id) {
  std::optional<AssetDetail> detail = select_asset_detail(*catalog.lock(), id);
  if (!detail) fail("Datei nicht im Katalog gefunden.");
  const Asset& asset = detail->item;
  if (asset.media_type == "video") fail("Bildausschnitte werden nur für Fotos unterstützt.");
  // The copy goes beside the original, and another disk may have been mounted in place of its own.
  const auto root_folder = mounted_root_folder(*catalog.lock(), mounts, asset.root_id);
  if (!asset.is_online || !root_folder) fail("Das Laufwerk dieser Datei ist aktuell offline.");
  const auto known = select_file_identity(*catalog.lock(), id);
  std::optional<CheckedFile> file = reach_catalogued_file(*root_folder, asset.rel_path, known);
  if (!file) fail("Originaldatei wurde auf der Festplatte nicht gefunden.");
  std::optional<MediaClass> media_class = classify_media_file(file->name);
  if (!media_class) fail("Nicht unterstütztes Bildformat.");
  Descriptor source = open_checked(*file);
  return {std::move(*detail), std::move(*media_class), std::move(*file), std::move(source)};
}

RenderedFile render_copy(const Original& original, const SaveCropRequest& request, CopyFormat format) {
  return render_crop_file(reaching_name(original.source), original.media_class,
                          {request.x, request.y, request.width, request.height}, format,
                          request.adjustments.value_or(ImageAdjustments()));
}

/// Writes the copy into the unfinished `file`, and has `commit` give that a name and answer it.
SaveCropResult write_copy(const RenderedFile& copy, CopyFormat format, PendingFile& file,
                          const std::function<Path(PendingFile&, PixelSize)>& commit) {
  with_prefix(format == CopyFormat::png ? "PNG-Speichern fehlgeschlagen: " : "JPEG-Speichern fehlgeschlagen: ",
              [&] { file.write(copy.bytes); });
  const Path written = commit(file, copy.size);
  return {written, written.filename(), copy.size.width, copy.size.height};
}

SaveCropResult save_at_chosen_path(Catalog& catalog, const Path& data_folder, const Original& original,
                                   const SaveCropRequest& request) {
  const std::string chosen = request.output_path.value_or("");
  if (trim(chosen).empty()) fail("Kein Zielpfad angegeben.");
  if (is_same_file(normalize_path(chosen), original.path()))
    fail("Das Originalfoto darf nicht überschrieben werden. Bitte einen anderen Dateinamen wählen.");
  const Path target = check_output_file(chosen, data_folder, catalog);

  const auto says_png = [](const std::optional<std::string>& text) { return text && to_ascii_lower(*text) == "png"; };
  const CopyFormat format =
      says_png(file_extension(chosen)) || says_png(request.format) ? CopyFormat::png : CopyFormat::jpg;
  const RenderedFile copy = render_copy(original, request, format);
  const OpenFolder folder =
      with_prefix("Zielordner Fehler: ", [&] { return open_output_folder(target.parent_path()); });
  remove_abandoned_files(folder, spare_catalogued_files(catalog));
  PendingFile file =
      with_prefix("Zieldatei erstellen Fehler: ", [&] { return PendingFile(folder, target.filename()); });
  return write_copy(copy, format, file, [&](PendingFile& written, PixelSize) {
    with_prefix("Speichern fehlgeschlagen: ", [&] { written.commit_replacing(); });
    return Path(target);
  });
}

/// Fails unless copies may be written into the original's folder.
void ensure_folder_writable(Catalog& catalog, const Original& original) {
  std::vector<RootLocation> locations = list_read_only_roots(*catalog.lock());
  if (original.detail.item.read_only ||
      ReadOnlyRoots(std::move(locations)).holding(original.file.folder.path().lexically_normal()))
    fail("Dieser Ordner ist schreibgeschützt. Bitte nutze 'Speichern unter…'.");
}

std::string_view name_suffix(const SaveCropRequest& request) {
  const bool whole =
      std::max(request.x, request.y) <= kSliver && std::min(request.width, request.height) >= 1 - kSliver;
  return whole && request.adjustments && !adjustments_are_identity(*request.adjustments) ? "edit" : "crop";
}

/// What the library knows of the original, which can be more than its EXIF data say (a date set by hand).
MediaMetadata inherited_metadata(const AssetDetail& original, PixelSize size) {
  return {.width = static_cast<std::int32_t>(size.width),
          .height = static_cast<std::int32_t>(size.height),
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

/// The row that a copy beside its original is to have. Its file is known by device and inode, which it keeps when it
/// takes its name.
struct CopyRow {
  RootId root_id;
  Path rel_path;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  MediaMetadata metadata;
};
JSON_RECORD(CopyRow, root_id, rel_path, device, inode, metadata);

/// Keeps a copy's row on record in the catalog from before the copy takes its name until the row is written, so that
/// the next start can write it if the program dies in between. Otherwise a scan would take the copy for a photo of
/// its own, dated by its file.
class PendingRow {
 public:
  PendingRow(Catalog& catalog, CopyRow row) : catalog_(catalog), row_(std::move(row)) {
    catalog.lock()->execute("INSERT OR REPLACE INTO app_meta (key, value) VALUES (?1, ?2)", {key(), to_json(row_)});
  }
  PendingRow(const PendingRow&) = delete;
  ~PendingRow() { forget(catalog_, key()); }

  const CopyRow& row() const { return row_; }

  static void forget(Catalog& catalog, const std::string& key) {
    ignoring_failure([&] { catalog.lock()->execute("DELETE FROM app_meta WHERE key = ?1", {key}); });
  }

 private:
  std::string key() const { return fmt::format("cropping:{}:{}", row_.root_id.value, row_.rel_path.native()); }

  Catalog& catalog_;
  CopyRow row_;
};

void mark_asset_as_crop(CatalogConnection& db, AssetId id, Epoch taken_at) {
  db.execute("UPDATE assets SET is_crop = 1, taken_at_epoch = ?1 WHERE id = ?2", {taken_at, id});
}

/// Catalogues the open `copy`, which lies at `path`. Also over a row that the watcher or a scan has made of the copy in
/// the meantime.
AssetId catalog_copy(Catalog& catalog, const CopyRow& row, const Path& path, const Descriptor& copy) {
  const FileStatus status = with_prefix("Gespeicherte Datei nicht lesbar: ", [&] { return file_status(copy); });
  const ScannedFile file{.root_id = row.root_id,
                         .abs_path = path,
                         .rel_path = row.rel_path,
                         .rel_dir = row.rel_path.parent_path(),
                         .file_name = row.rel_path.filename(),
                         .file_hash_partial = compute_partial_hash(copy).hash,
                         .file_size = static_cast<std::int64_t>(status.size),
                         .mtime_epoch = mtime_epoch_of(status),
                         .identity = status.identity,
                         .media_class = classify_media_file(path).value_or(MediaClass()),
                         .metadata = row.metadata};
  const AssetId id = catalog_file(catalog, file).id;
  mark_asset_as_crop(*catalog.lock(), id, row.metadata.taken_at);
  return id;
}

SaveCropResult save_alongside(Catalog& catalog, const Original& original, const SaveCropRequest& request) {
  ensure_folder_writable(catalog, original);
  const OpenFolder& folder = original.file.folder;
  const bool png = request.format == "png";
  const CopyFormat format = png ? CopyFormat::png : CopyFormat::jpg;
  const auto numbered = [&](int number) {
    return fmt::format("{}_{}_{}.{}", original.file.name.stem().native(), name_suffix(request), number,
                       png ? "png" : "jpg");
  };
  std::optional<PendingRow> pending;
  const auto take_free_name = [&](PendingFile& file, PixelSize size) {
    const FileIdentity identity = file_status(file.descriptor()).identity;
    CopyRow row{
        original.detail.item.root_id, {}, identity.device, identity.inode, inherited_metadata(original.detail, size)};
    for (int number = 1; number <= kLastCopyNumber; ++number) {
      const std::string name = numbered(number);
      // The look only spares a sync for every name that is taken. The rename decides.
      if (folder.status(name)) continue;
      row.rel_path = Path(original.detail.item.rel_path).parent_path() / name;
      pending.reset();
      pending.emplace(catalog, row);
      if (with_prefix("Speichern fehlgeschlagen: ", [&] { return file.commit_as_new(name); }))
        return folder.path() / name;
    }
    fail("Konnte keinen freien Dateinamen finden.");
  };
  const RenderedFile rendered = render_copy(original, request, format);
  remove_abandoned_files(folder, spare_catalogued_files(catalog));
  PendingFile file = with_prefix("Zieldatei erstellen Fehler: ", [&] { return PendingFile(folder, numbered(1)); });
  SaveCropResult copy = write_copy(rendered, format, file, take_free_name);
  copy.asset_id = catalog_copy(catalog, pending->row(), copy.output_path, file.descriptor());
  return copy;
}

/// Writes the row of a copy that took its name when the program died. Undecided while the root's drive is away.
void finish_copy(Catalog& catalog, const MountTable& mounts, const std::string& key, const CopyRow& row) {
  const auto root_folder = mounted_root_folder(*catalog.lock(), mounts, row.root_id);
  if (!root_folder) {
    if (!root_exists(*catalog.lock(), row.root_id)) PendingRow::forget(catalog, key);
    return;
  }
  // Where the copy never took its name, another file may have it since.
  const auto file =
      ignoring_failure([&] { return reach_root_file(*root_folder, row.rel_path); }).value_or(std::nullopt);
  const bool is_the_copy =
      file && file->status.kind == FileKind::regular && file->status.identity == FileIdentity{row.device, row.inode};
  // A row that cannot be written now is tried again at the next start.
  if (is_the_copy && !ignoring_failure([&] { catalog_copy(catalog, row, file->path(), open_checked(*file)); })) return;
  PendingRow::forget(catalog, key);
}

}  // namespace

SaveCropResult save_image_crop(Catalog& catalog, const MountTable& mounts, EventSink& events, const Path& data_folder,
                               const SaveCropRequest& request) {
  check_rectangle(request);
  const Original original = find_original(catalog, mounts, request.asset_id);
  if (request.mode != "alongside") return save_at_chosen_path(catalog, data_folder, original, request);

  SaveCropResult copy = save_alongside(catalog, original, request);
  events.library_updated();
  return copy;
}

void finish_interrupted_copies(Catalog& catalog, const MountTable& mounts) {
  const auto entries = catalog.lock()->query_rows(
      "SELECT key, value FROM app_meta WHERE key GLOB 'cropping:*'", {},
      [](const Row& row) { return std::pair(row.get<std::string>(0), row.get<std::string>(1)); });
  for (const auto& [key, value] : entries) {
    const auto row = ignoring_failure([&] { return from_json_text<CopyRow>(value); });
    if (row)
      finish_copy(catalog, mounts, key, *row);
    else
      PendingRow::forget(catalog, key);
  }
}

}  // namespace grove
