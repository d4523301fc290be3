/*
 * Takes an export from the request to a running thread. `start_export` checks the chosen path,
 * claims the slot and has `spawn_export_job` find the files, prepare the target and publish the
 * first record. The thread starts after that, with a copy of the job. A failure between the claim
 * and the start gives the slot back and goes on to the caller.
 */
#include "export/export_start.h"

#include "base/text.h"
#include "db/asset_paths.h"
#include "db/assets.h"
#include "export/export_job.h"
#include "volumes/output_folder.h"
#include "volumes/root_guard.h"

namespace grove {
namespace {

Path check_chosen_path(const ExportServices& services, const ExportRequest& request) {
  // Blanks alone count as no path.
  const std::string_view chosen = trim(request.output_dir);
  if (chosen.empty()) fail("Kein Zielordner für den Export angegeben.");
  return check_output_dir(chosen, services.data_folder, services.catalog);
}

void claim_export_slot(ExportState& state) {
  // One lock spans the test and the claim. With a lock for each, two starts could both find the
  // slot free.
  const auto progress = state.progress.lock();
  if (progress->is_exporting) fail("Ein Export läuft bereits.");
  progress->is_exporting = true;
  progress->status = ExportStatus::running;
}

/// The rest of the record still tells of the export before.
void reset_export_state(ExportState& state) {
  const auto progress = state.progress.lock();
  progress->is_exporting = false;
  progress->status = ExportStatus::idle;
}

/// Where the export is to find the asset's file, and which file it must find there. None while its root's volume is
/// not mounted where the catalog expects it.
std::optional<ExportItem> catalogued_item(CatalogConnection& db, const MountTable& mounts, Asset& asset) {
  auto root_folder = mounted_root_folder(db, mounts, asset.root_id);
  if (!root_folder) return std::nullopt;
  // Moves the path and the media type out of `asset`, which the caller does not use afterwards.
  ExportItem item{std::move(asset.abs_path), std::move(asset.media_type), asset.taken_at_epoch};
  item.rel_path = asset.rel_path;
  item.root_folder = std::move(*root_folder);
  item.identity = select_file_identity(db, asset.id);
  return item;
}

std::vector<ExportItem> find_items(Catalog& catalog, const MountTable& mounts, std::span<const AssetId> ids) {
  // This lock ends with the statement, so it is not held while the files are checked on disk. The
  // second one, below, lasts for the loop's queries.
  std::vector<Asset> assets = select_assets_by_id(*catalog.lock(), ids);
  check_files_on_disk(assets);

  std::vector<ExportItem> items;
  const auto db = catalog.lock();
  for (Asset& asset : assets) {
    if (!asset.is_online) continue;
    if (auto item = catalogued_item(*db, mounts, asset)) items.push_back(std::move(*item));
  }
  if (items.empty()) fail("Keine online verfügbaren Dateien zum Exportieren gefunden.");
  return items;
}

ExportTarget prepare_target(const ExportRequest& request, const Path& chosen, bool has_several_files) {
  // Mail is asked about first because its `chosen` is empty.
  if (request.open_in_email) return prepare_mail_target(has_several_files);
  return request.as_zip && has_several_files ? resolve_zip_target(chosen) : resolve_folder_target(chosen);
}

// Needs the job's target to be set, since the archive decides the wording.
std::string first_message(const ExportJob& job) {
  const std::size_t count = job.items.size();
  if (job.request.open_in_email) {
    return job.target.archive ? fmt::format("Bereite ZIP-Anhang ({} Dateien) für E-Mail vor…", count)
                              : "Bereite Datei für E-Mail-Anhang vor…";
  }
  return job.target.archive ? fmt::format("Erstelle ZIP-Archiv ({} Dateien)…", count)
                            : fmt::format("Exportiere {} Datei…", count);
}

ExportProgress spawn_export_job(const ExportServices& services, const ExportRequest& request, const Path& chosen) {
  ExportJob job{services.state, services.events, request,
                find_items(services.catalog, services.mounts, request.asset_ids)};
  // Counts the files found, not the ids asked for. If one of three can be reached, a ZIP request
  // yields a loose file, in the folder that would have held the archive.
  job.target = prepare_target(request, chosen, job.items.size() > 1);
  job.spare = spare_catalogued_files(services.catalog);

  ExportProgress first{.is_exporting = true,
                       .status = ExportStatus::running,
                       .total = job.items.size(),
                       .output_dir = job.target.folder,
                       .output_path = job.target.archive,
                       .message = first_message(job)};
  // Stands before the push: once the page has heard of the job it may cancel it, and a later reset
  // could wipe that out.
  services.state.control.reset();
  // The thread copies this record when it starts, so it has to be in place before the spawn.
  // Pushed afterwards, it could also overwrite newer progress.
  push_export_progress(job, first);
  try {
    // The copy of the job shares the open folder, while the state and the events stay references
    // and must outlive the thread.
    services.jobs.spawn("export", services.state.control, [job] { run_export_job(job); });
  } catch (const std::exception&) {
    // The page has heard that it runs.
    services.events.emit(kExportProgressEvent, ExportProgress());
    // The event above went to the page alone; `start_export` resets the record itself.
    throw;
  }
  return first;
}

}  // namespace

ExportProgress start_export(const ExportServices& services, const ExportRequest& request) {
  // Done before the claim, so a bad path leaves the slot and the last record untouched.
  const Path chosen = request.open_in_email ? Path() : check_chosen_path(services, request);
  claim_export_slot(services.state);
  try {
    return spawn_export_job(services, request, chosen);
  } catch (...) {
    // Without this, a failed start would turn away later exports with "Ein Export läuft bereits."
    reset_export_state(services.state);
    throw;
  }
}

}  // namespace grove
