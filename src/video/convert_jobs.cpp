/*
 * Checks a conversion request, queues a task for each of its videos and works the queue off on one
 * background thread. A single lock guards the job list, the queue, the cancel flags and the mark
 * that a worker is running, while the conversions themselves run outside it. A request starts a
 * worker only if none is marked as running, and the worker clears the mark once it takes no
 * further task. Cancelling sets a flag that the task shares with the state, so it reaches waiting
 * and running jobs alike.
 */
#include "video/convert_jobs.h"

#include <algorithm>

#include "base/text.h"
#include "db/assets.h"
#include "platform/files.h"
#include "video/convert_video.h"
#include "volumes/output_folder.h"
#include "volumes/root_guard.h"

namespace grove {
namespace {

// Limits only what is listed. A job that drops off the list still runs, and its updates then find
// nothing to change.
constexpr std::size_t kMaxListedJobs = 200;

void check_convertible(Catalog& catalog, const Asset& video, bool keep_original, bool has_output_dir) {
  if (!video.is_online) fail("'{}' ist offline — Laufwerk bitte zuerst anschließen.", video.file_name);
  // Removing the original needs a writable root, even if the copy goes elsewhere. With the
  // original kept, a read-only source is fine as long as another folder takes the copy.
  if (!keep_original) {
    ensure_root_writable(*catalog.lock(), video.root_id);
  } else if (video.read_only && !has_output_dir) {
    fail("'{}' liegt in einem Read-Only-Ordner. Bitte wähle oben einen separaten Zielordner aus.", video.file_name);
  }
  // Its own root may be writable while its folder lies in one that is not.
  if (!keep_original || !has_output_dir) ensure_path_writable(catalog, normalize_path(video.abs_path.parent_path()));
}

// An unknown id refuses the request, while an asset that is no video is passed over. An id that
// repeats gives a job each time.
std::vector<Asset> videos_to_convert(Catalog& catalog, const ConvertRequest& request, bool has_output_dir) {
  std::vector<Asset> videos;
  for (const AssetId id : request.asset_ids) {
    auto detail = fetch_asset_detail(catalog, id);
    if (!detail) fail("Video #{} nicht gefunden.", id);
    if (detail->item.media_type != "video") continue;
    check_convertible(catalog, detail->item, request.keep_original, has_output_dir);
    videos.push_back(std::move(detail->item));
  }
  if (videos.empty()) fail("Keine gültigen Videos in der Auswahl.");
  return videos;
}

// Leaves `cancelled` to its default, which gives each task a flag of its own.
ConvertTask task_for(const ConvertProgress& job, const ConvertRequest& request,
                     const std::shared_ptr<const OpenFolder>& output_folder) {
  return {.job_id = job.job_id,
          .asset_id = job.asset_id,
          .preset = request.preset,
          .deinterlace = request.deinterlace,
          .output_folder = output_folder,
          .keep_original = request.keep_original,
          .preserve_timestamps = request.preserve_timestamps,
          .copy_app_metadata = request.copy_app_metadata};
}

}  // namespace

std::vector<ConvertProgress> ConvertJobsState::start_convert_jobs(const ConvertRequest& request,
                                                                  const Path& data_folder) {
  // Blanks alone count as no folder, so the copies then go beside their sources.
  const std::string chosen_dir(trim(request.output_dir.value_or("")));
  std::optional<Path> output_dir;
  if (!chosen_dir.empty()) output_dir = check_output_dir(chosen_dir, data_folder, catalog_);
  if (request.asset_ids.empty()) fail("Keine Videos zum Konvertieren ausgewählt.");
  if (output_dir && !is_folder(*output_dir)) fail("Zielordner existiert nicht: {}", chosen_dir);
  // All checks come before the lock is taken and anything is queued, so a refused request leaves
  // no jobs behind.
  const std::vector<Asset> videos = videos_to_convert(catalog_, request, output_dir.has_value());
  // Held open until the last copy has its name, which it takes in the folder that was checked.
  std::shared_ptr<const OpenFolder> output_folder;
  if (output_dir) {
    output_folder = with_prefix("Zielordner Fehler: ",
                                [&] { return std::make_shared<const OpenFolder>(OpenFolder::open(*output_dir)); });
  }

  const auto state = state_.lock();
  // First, because it can fail. The worker waits for the lock.
  if (!state->worker_running)
    threads_.spawn("convert", [this](const std::stop_token& stop) { run_convert_jobs(stop); });
  state->worker_running = true;

  std::vector<ConvertProgress> created;
  for (const Asset& video : videos) {
    created.push_back({fmt::format("conv-{}", state->next_job_number++), video.id, video.file_name, request.preset});
    const ConvertTask& task = state->queue.emplace_back(task_for(created.back(), request, output_folder));
    // The map and the task point to the same flag, which is how a cancel reaches a task that the
    // worker has already taken out of the queue.
    state->cancel_flags[task.job_id] = task.cancelled;
  }
  // Reversed to put the newest first: videos A and B in front of an older X give B, A, X. The cut
  // below therefore drops the oldest.
  state->jobs.insert(state->jobs.begin(), created.rbegin(), created.rend());
  state->jobs.resize(std::min(state->jobs.size(), kMaxListedJobs));
  emit_convert_progress(*state);
  return created;
}

// A queued task stays in the queue with its flag set until the worker comes to it and discards it.
// A job that has ended has no flag any more and keeps its status.
void ConvertJobsState::request_convert_cancel(const std::string& job_id) {
  const auto state = state_.lock();
  if (const auto flag = state->cancel_flags.find(job_id); flag != state->cancel_flags.end()) *flag->second = true;
  update_job(*state, job_id, [](ConvertProgress& job) {
    if (job.status == ConvertStatus::queued || job.status == ConvertStatus::running)
      job.status = ConvertStatus::cancelled;
  });
}

void ConvertJobsState::run_convert_jobs(const std::stop_token& stop) {
  while (const auto task = begin_next_task(stop)) {
    // Runs at once if the stop was requested before this line, so a task taken just before closing
    // is cancelled too. It is unregistered at the end of each round, before the task that it
    // refers to is gone.
    const std::stop_callback cancel_on_close(stop, [&] { *task->cancelled = true; });
    run_task(*task);
    state_.lock()->cancel_flags.erase(task->job_id);
  }
}

std::optional<ConvertTask> ConvertJobsState::begin_next_task(const std::stop_token& stop) {
  const auto state = state_.lock();
  while (!state->queue.empty() && !stop.stop_requested()) {
    ConvertTask task = std::move(state->queue.front());
    state->queue.pop_front();
    // Cancelled while it waited: its job already shows that, so only the flag is left to clear
    // away.
    if (!*task.cancelled) {
      update_job(*state, task.job_id, [](ConvertProgress& job) { job.status = ConvertStatus::running; });
      return task;
    }
    state->cancel_flags.erase(task.job_id);
  }
  // Under the lock that found the queue empty: a request either was seen here, or starts a new worker.
  state->worker_running = false;
  return std::nullopt;
}

void ConvertJobsState::run_task(const ConvertTask& task) {
  // Takes the lock for one change at a time, so that requests and cancels get through during a
  // long conversion.
  const auto update = [&](const auto& change) { update_job(*state_.lock(), task.job_id, change); };
  try {
    const Path output = convert_video_to_archive(
        task, {catalog_, mounts_, events_, threads_.closing()},
        [&](double percent) { update([&](ConvertProgress& job) { job.progress_pct = percent; }); });
    update([&](ConvertProgress& job) {
      // Set whatever the status was, so a cancel that came too late to stop the conversion is
      // overwritten.
      job.status = ConvertStatus::done;
      job.progress_pct = 100;
      job.output_path = output;
    });
    events_.library_updated();
  } catch (const std::exception& error) {
    update([&](ConvertProgress& job) {
      // A cancelled conversion also ends in an exception, and the flag tells the two apart. Any
      // failure after a cancel shows as cancelled, without an error text.
      job.status = *task.cancelled ? ConvertStatus::cancelled : ConvertStatus::error;
      if (job.status == ConvertStatus::error) job.error = error.what();
    });
  }
}

// The caller passes the state that it has locked. The list is announced even if the job is not
// found.
void ConvertJobsState::update_job(State& state, const std::string& job_id,
                                  const std::function<void(ConvertProgress&)>& change) {
  const auto job = std::ranges::find(state.jobs, job_id, &ConvertProgress::job_id);
  if (job != state.jobs.end()) change(*job);
  emit_convert_progress(state);
}

}  // namespace grove
