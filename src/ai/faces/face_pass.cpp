#include "ai/faces/face_pass.h"

#include <algorithm>
#include <exception>
#include <future>
#include <thread>

#include "ai/faces/prepared_images.h"
#include "ai/faces/recognition.h"
#include "base/channel.h"
#include "base/scope_exit.h"
#include "base/throttle.h"

namespace grove {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kProgressInterval{350};
constexpr std::chrono::seconds kStatusInterval{4};
/// Keeps the first photo from showing a fantastic rate.
constexpr double kShortestSeconds = 0.2;
/// Photos whose faces were found and wait to be stored; each holds its decoded picture.
constexpr std::size_t kPhotosAhead = 2;

void refresh_known_persons(const AnalysisJob& job) {
  const auto db = job.catalog.lock();
  job.ai.known_persons.lock()->refreshed(*db, job.ai.persons_generation);
}

/// Opens the sessions and reads the known persons side by side: with a hundred thousand faces known, each takes a tenth
/// of a second or more. A failure to open the sessions is the one told.
FaceSessions open_sessions_and_refresh(const AnalysisJob& job) {
  std::future<void> refreshed = std::async(std::launch::async, refresh_known_persons, std::cref(job));
  FaceSessions sessions = open_face_sessions(job.ai.models_dir);
  refreshed.get();
  return sessions;
}

class FacePass {
 public:
  explicit FacePass(const AnalysisJob& job)
      : job_(job), sessions_(open_sessions_and_refresh(job)), cache_folder_(job.catalog.lock()->cache_folder()) {}

  void run(std::vector<PendingAiAsset> photos) {
    announce(photos.size());
    PreparedImages images(std::move(photos), cache_folder_, job_.ai.control);
    started_ = Clock::now();
    // Inference is the pass's narrow part, so the photos' crops, rows and files are done beside it, in their order.
    Channel<Recognised> recognised(kPhotosAhead);
    std::exception_ptr fault;
    {
      const std::jthread finisher([&] {
        try {
          finish_all(recognised);
        } catch (...) {
          fault = std::current_exception();
        }
        recognised.close();
      });
      const ScopeExit stop_finisher([&] { recognised.close(); });
      while (auto image = images.next()) {
        if (!job_.may_go_on()) break;
        std::optional<RecognisedFaces> faces;
        if (image->input)
          faces = ignoring_failure([&] { return recognise_faces(sessions_, *image->photo, *image->input); });
        // Only the photo goes on, and only for the crops of its faces; the detector's input is no longer needed.
        std::optional<Image> photo = faces ? std::move(image->photo) : std::nullopt;
        if (!recognised.send({image->asset_id, std::move(photo), std::move(faces)})) break;
      }
    }
    if (fault) std::rethrow_exception(fault);
  }

 private:
  /// A photo whose faces were looked for. None when it could not be read or a model failed: it stays pending.
  struct Recognised {
    AssetId asset_id;
    /// Present exactly when `faces` is.
    std::optional<Image> photo;
    std::optional<RecognisedFaces> faces;
  };

  void finish_all(Channel<Recognised>& recognised) {
    Throttle progress(kProgressInterval);
    Throttle status(kStatusInterval);
    while (auto photo = recognised.receive()) {
      // A photo whose faces were found before a cancel is not stored after it.
      if (!job_.may_go_on()) return;
      count_photo(ignoring_failure([&] { return finish(*photo); }).value_or(0));
      if (progress.is_due()) emit_ai_job_progress(job_.events, job_.ai);
      if (status.is_due()) job_.events.ai_status_updated();
    }
  }

  /// Answers how many faces it stored.
  std::size_t finish(const Recognised& photo) {
    if (!photo.faces) return 0;
    const std::vector<Image> crops = cut_display_crops(*photo.photo, *photo.faces);
    const StoredFaces stored = store_asset_faces(job_.ai, *job_.catalog.lock(), photo.asset_id, photo.faces->faces);
    update_face_crops(cache_folder_, stored, crops);
    return stored.faces.size();
  }

  void announce(std::size_t total) const {
    {
      const auto progress = job_.ai.job_progress.lock();
      progress->total = total;
      progress->active_provider = sessions_.detector.provider();
      progress->message = fmt::format("Gesichtserkennung ({}) — 0 / {}…", progress->active_provider, total);
    }
    emit_ai_job_progress(job_.events, job_.ai);
  }

  void count_photo(std::size_t faces) const {
    const double seconds = std::max(std::chrono::duration<double>(Clock::now() - started_).count(), kShortestSeconds);
    const auto progress = job_.ai.job_progress.lock();
    ++progress->processed;
    progress->faces_found += faces;
    progress->message =
        fmt::format("Gesichtserkennung ({}) — {} / {} ({} Gesichter · {:.1f} Fotos/s)…", progress->active_provider,
                    progress->processed, progress->total, progress->faces_found, double(progress->processed) / seconds);
  }

  const AnalysisJob& job_;
  FaceSessions sessions_;
  Path cache_folder_;
  Clock::time_point started_;
};

}  // namespace

void run_face_recognition(const AnalysisJob& job) {
  std::vector<PendingAiAsset> photos = job.read_pending(list_assets_pending_faces);
  if (!photos.empty()) FacePass(job).run(std::move(photos));
}

}  // namespace grove
