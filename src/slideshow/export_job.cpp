/*
 * Runs a slideshow export in the background, one at a time. A start checks the target, claims the
 * shared state, lists the slides from the catalog and opens the output folder, all on the caller's
 * thread, so that these errors reach the caller directly. Only then does a thread take over, which
 * renders the show and publishes how it ended. The `is_exporting` flag spans all of this: it is
 * set by the claim, and cleared by the reset if the preparation fails, or else by the published
 * outcome.
 */
#include "slideshow/export_job.h"

#include "base/text.h"
#include "db/asset_paths.h"
#include "db/assets.h"
#include "db/cache_paths.h"
#include "platform/pending_file.h"
#include "slideshow/assembly.h"
#include "volumes/output_folder.h"
#include "volumes/root_guard.h"

namespace grove {
namespace {

/// Up to this frame size an HD preview looks as good as the original.
constexpr std::uint32_t kMaxSideFromPreviews = 1400;

// Looks at the flag and sets it under one lock, so that of two starts at the same moment only one
// gets through. The control is reset after the check, so that a refused start cannot disturb the
// show that is running.
void claim_job(SlideshowExportState& state) {
  const auto progress = state.progress.lock();
  if (progress->is_exporting) fail("Ein Diashow-Export läuft bereits.");
  progress->is_exporting = true;
  progress->status = SlideshowStatus::rendering;
  state.control.reset();
}

// Undoes `claim_job` when no thread has taken over; a running export ends through
// `publish_outcome` instead.
void reset_slideshow_export_state(SlideshowExportState& state) {
  const auto progress = state.progress.lock();
  progress->is_exporting = false;
  progress->status = SlideshowStatus::idle;
}

/// Where the show is to read the asset's original, and which file it must find there. None while its root's volume is
/// not mounted where the catalog expects it.
std::optional<SlideSource> slide_source(CatalogConnection& db, const MountTable& mounts, const Asset& asset) {
  auto root_folder = mounted_root_folder(db, mounts, asset.root_id);
  if (!root_folder) return std::nullopt;
  return SlideSource{std::move(*root_folder), asset.rel_path, select_file_identity(db, asset.id)};
}

std::vector<SlideshowSlide> list_slides(Catalog& catalog, const MountTable& mounts,
                                        const SlideshowExportRequest& request) {
  const Path cache_folder = catalog.lock()->cache_folder();
  std::vector<Asset> assets = select_assets_by_id(*catalog.lock(), request.asset_ids);
  // Runs while the catalog is unlocked, because the locks above last for one statement each. Slow
  // disks thus do not hold up others who need the catalog.
  check_files_on_disk(assets);

  // Both sides must fit: 1280 × 720 uses previews, while 1920 × 1080 does not, as 1920 exceeds
  // 1400.
  const bool use_previews = request.width <= kMaxSideFromPreviews && request.height <= kMaxSideFromPreviews;
  std::vector<SlideshowSlide> slides;
  const auto db = catalog.lock();
  for (const Asset& asset : assets) {
    if (!asset.is_online) continue;
    auto source = slide_source(*db, mounts, asset);
    // Comes before the search for a preview, so a photo whose volume is not mounted is skipped
    // even if its preview is cached.
    if (!source) continue;
    if (asset.media_type != "video") {
      const auto preview = use_previews ? find_cached_preview(cache_folder, kPreviewsFolder, asset.id) : std::nullopt;
      if (preview) {
        // A preview is not the catalogued original, so it goes without a `SlideSource`, whose file
        // identity would not match it.
        slides.push_back({*preview});
      } else {
        slides.push_back({asset.abs_path, MediaType::image, std::nullopt, std::move(source)});
      }
    } else if (request.video_mode != "skip") {
      // Any mode other than "skip" includes the videos.
      slides.push_back({asset.abs_path, MediaType::video, asset.duration_sec, std::move(source)});
    }
  }
  return slides;
}

/// `left_out` counts only when there is no failure.
void publish_outcome(const SlideshowJob& job, const std::optional<std::string>& failure,
                     std::span<const Path> left_out) {
  job.publish([&](SlideshowExportProgress& progress) {
    progress.is_exporting = false;
    // Asked before the cancel flag: if the show was saved just before a cancel came in, it still
    // counts as done.
    if (!failure) {
      progress.status = SlideshowStatus::done;
      progress.progress_pct = 100;
      progress.current_slide = progress.total_slides;
      progress.message = "Diashow-MP4 erfolgreich exportiert!";
      if (!left_out.empty()) {
        std::vector<std::string> names;
        // File names may hold any bytes, so they are made valid UTF-8 before they enter the
        // message.
        for (const Path& file : left_out) names.push_back(to_valid_utf8(file.native()));
        // The status stays `done`; here the error text only names what is missing from a finished
        // show.
        progress.error = fmt::format("Nicht lesbar und in der Diashow ausgelassen: {}", join(names, ", "));
      }
    } else if (job.cancelled()) {
      progress.status = SlideshowStatus::cancelled;
      progress.message = "Export abgebrochen.";
    } else {
      progress.status = SlideshowStatus::error;
      progress.message = "Export fehlgeschlagen.";
      progress.error = to_valid_utf8(*failure);
    }
  });
}

void slideshow_export_thread(const SlideshowJob& job, const std::vector<SlideshowSlide>& slides,
                             const SlideshowExportRequest& request, const OpenFolder& folder, const Path& name,
                             const std::function<bool(const FileStatus&)>& spare) {
  std::optional<std::string> failure;
  std::vector<Path> left_out;
  try {
    // The folder may lie in a root, where another program may have given a photo such a name.
    remove_abandoned_files(folder, spare);
    left_out = mux_slideshow_video(slides, request, folder, name, job);
  } catch (const std::exception& error) {
    // Kept and not thrown on, so that `publish_outcome` is reached. Otherwise `is_exporting` would
    // stay set and every later start would be refused.
    failure = error.what();
  }
  publish_outcome(job, failure, left_out);
}

// Expects the job to be claimed already, and leaves it to the caller to release it when anything
// here throws.
SlideshowExportProgress prepare_slideshow_export(const SlideshowJob& job, JobThreads& threads, Catalog& catalog,
                                                 const MountTable& mounts, const SlideshowExportRequest& request,
                                                 const Path& target) {
  if (request.asset_ids.empty()) fail("Keine Medien für den Diashow-Export ausgewählt.");
  std::vector<SlideshowSlide> slides = list_slides(catalog, mounts, request);
  if (slides.empty()) fail("Keine online verfügbaren Fotos/Videos für den Diashow-Export gefunden.");
  // Held open until the show has its name, which it takes in the folder that was checked.
  std::shared_ptr<const OpenFolder> folder = with_prefix("Diashow-Datei speichern fehlgeschlagen: ", [&] {
    return std::make_shared<const OpenFolder>(open_output_folder(target.parent_path()));
  });

  // Published before the thread starts, or this first state could overwrite progress that the
  // thread has already reported. The whole struct is replaced, so counts and errors of an earlier
  // show do not linger.
  SlideshowExportProgress first = job.publish([&](SlideshowExportProgress& progress) {
    progress = {.is_exporting = true,
                .status = SlideshowStatus::rendering,
                .total_slides = slides.size(),
                .output_path = std::string(trim(request.output_path)),
                .message = fmt::format("Bereite {} Folien vor…", slides.size())};
  });
  // The thread outlives this call, so it owns its copies of the job, the request and the name, and
  // shares ownership of the open folder.
  threads.spawn("slideshow", job.state.control,
                [job, slides = std::move(slides), request, folder = std::move(folder), name = target.filename(),
                 spare = spare_catalogued_files(catalog)] {
                  slideshow_export_thread(job, slides, request, *folder, name, spare);
                });
  return first;
}

}  // namespace

SlideshowExportProgress start_slideshow_export(const SlideshowJob& job, JobThreads& threads, Catalog& catalog,
                                               const MountTable& mounts, const Path& data_folder,
                                               const SlideshowExportRequest& request) {
  const std::string_view chosen = trim(request.output_path);
  if (chosen.empty()) fail("Kein Zielpfad für den Diashow-Export angegeben.");
  // Checked before the claim, so that a bad path is refused without touching the state.
  const Path target = check_output_file(chosen, data_folder, catalog);

  claim_job(job.state);
  try {
    return prepare_slideshow_export(job, threads, catalog, mounts, request, target);
  } catch (...) {
    // Also covers a thread that could not be started; without it the claim would block further
    // exports.
    reset_slideshow_export_state(job.state);
    throw;
  }
}

}  // namespace grove
