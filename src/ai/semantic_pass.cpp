/*
 * Computes the embedding vectors that semantic search compares, for every photo and video that
 * still lacks them. `run_semantic_pass` lists the pending assets and hands them to a
 * `SemanticPass`, which holds the image encoder for the whole run. A photo gives one vector, a
 * video one for each key frame that could be read. Only an asset with something stored is marked
 * as done, so failed and cancelled ones come up again in a later pass.
 */
#include "ai/semantic_pass.h"

#include "ai/key_frames.h"
#include "ai/model_catalogue.h"
#include "ai/siglip.h"
#include "ai/source_image.h"
#include "base/throttle.h"
#include "db/semantic_vectors.h"
#include "media/classification.h"

namespace grove {
namespace {

constexpr std::chrono::milliseconds kPushInterval{400};

struct KeyFrame {
  double second = 0;
  Image image;
};

OnnxSession open_vision_encoder(const Path& models_dir) {
  const auto file = find_model_file(models_dir, kVisionModelFile);
  if (!file) fail("Semantisches Bildmodell nicht gefunden.");
  OnnxSession encoder = create_onnx_session(*file);
  // A foreign model would refuse every picture, and the job would walk the whole library only to report success.
  embed_image_siglip2(encoder, Image::blank({1, 1}));
  return encoder;
}

// Walks the assets one after another with a single encoder. Keeps a reference to the job, which
// must outlive it. Construction fails if the model is missing or unusable, before any progress is
// announced.
class SemanticPass {
 public:
  explicit SemanticPass(const AnalysisJob& job)
      : job_(job),
        encoder_(open_vision_encoder(job.ai.models_dir)),
        cache_folder_(job.catalog.lock()->cache_folder()) {}

  void run(const std::vector<PendingAiAsset>& assets) {
    announce(assets.size());
    Throttle pushes(kPushInterval);
    for (const PendingAiAsset& asset : assets) {
      if (!job_.may_go_on()) return;
      const bool stored = asset.media_type == name_of(MediaType::video) ? index_video(asset) : index_photo(asset);
      // If the mark cannot be written, the asset just stays pending and its vectors are computed
      // again in a later pass.
      if (stored) ignoring_failure([&] { mark_semantic_done(*job_.catalog.lock(), asset.asset_id); });
      // Counts failed assets too, so that `processed` still reaches `total`.
      count_asset();
      if (pushes.is_due()) emit_ai_job_progress(job_.events, job_.ai);
    }
  }

 private:
  bool index_photo(const PendingAiAsset& photo) {
    const auto image = load_ai_source_image(cache_folder_, photo.asset_id, photo.abs_path, photo.media_type);
    return image && embed_and_store(photo.asset_id, std::nullopt, *image);
  }

  bool index_video(const PendingAiAsset& video) {
    const std::vector<KeyFrame> frames = grab_key_frames(video);
    // The old vectors stay until there is something to put in their place.
    if (!job_.may_go_on() || frames.empty()) return false;
    // The new frames may lie at other seconds, so old vectors would otherwise remain beside the
    // new ones.
    ignoring_failure([&] { delete_semantic_vectors(*job_.catalog.lock(), video.asset_id); });

    bool stored_any = false;
    for (const KeyFrame& frame : frames) {
      // Answers false even if some frames are stored: the video stays pending, and the next pass
      // replaces this partial set.
      if (!job_.may_go_on()) return false;
      // One bad frame does not spoil the video; a single stored frame is enough to count it as
      // done.
      if (!embed_and_store(video.asset_id, frame.second, frame.image)) continue;
      ++job_.ai.job_progress.lock()->keyframes_indexed;
      stored_any = true;
    }
    return stored_any;
  }

  std::vector<KeyFrame> grab_key_frames(const PendingAiAsset& video) const {
    std::vector<KeyFrame> frames;
    for (const double second : key_frame_times(video.duration_sec)) {
      if (!job_.may_go_on()) break;
      // A frame that cannot be grabbed is left out. If all of them fail, the list is empty and
      // `index_video` keeps the old vectors.
      ignoring_failure(
          [&] { frames.push_back({second, grab_key_frame(video.abs_path, second, job_.ai.control.cancelled)}); });
    }
    return frames;
  }

  bool embed_and_store(AssetId id, std::optional<double> second, const Image& image) {
    return ignoring_failure([&] {
      // Runs before the catalog is locked, so that others can use the catalog during the slow
      // part.
      const Embedding vector = embed_image_siglip2(encoder_, image);
      store_semantic_vector(*job_.catalog.lock(), id, second, vector);
    });
  }

  void announce(std::size_t total) const {
    {
      // The inner block releases this lock before the event is emitted, as that call is handed the
      // same `ai` state.
      const auto progress = job_.ai.job_progress.lock();
      progress->total = total;
      progress->processed = 0;
      progress->active_provider = encoder_.provider();
      progress->message = fmt::format("Semantische Indexierung ({}) — 0 / {}…", encoder_.provider(), total);
    }
    emit_ai_job_progress(job_.events, job_.ai);
  }

  void count_asset() const {
    const auto progress = job_.ai.job_progress.lock();
    ++progress->processed;
    progress->message = fmt::format("Semantische Indexierung ({}) — {} / {} ({} Video-Szenen)…", encoder_.provider(),
                                    progress->processed, progress->total, progress->keyframes_indexed);
  }

  const AnalysisJob& job_;
  OnnxSession encoder_;
  Path cache_folder_;
};

}  // namespace

void run_semantic_pass(const AnalysisJob& job) {
  const std::vector<PendingAiAsset> assets = job.read_pending(list_assets_pending_semantic);
  // Without pending assets the encoder is not even opened, so a missing model is no failure then.
  if (!assets.empty()) SemanticPass(job).run(assets);
}

}  // namespace grove
