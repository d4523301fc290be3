#include "indexing/root_scan.h"

#include <algorithm>

#include "db/asset_paths.h"
#include "db/own_connection.h"
#include "db/transaction.h"
#include "indexing/batch_pipeline.h"
#include "indexing/change_detection.h"
#include "platform/pending_file.h"
#include "volumes/root_guard.h"

namespace grove {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kFilesPerBatch = 128;
constexpr std::size_t kThumbnailsPerBatch = 48;
/// Few enough that a command does not notice waiting for the write lock.
constexpr std::size_t kMarksPerBatch = 1024;

constexpr std::uint64_t kFewestWorkers = 2;
constexpr std::uint64_t kMostWorkers = 16;

constexpr std::chrono::milliseconds kPauseStep{150};
constexpr std::chrono::milliseconds kLibraryUpdateInterval{1500};

constexpr float kIndexedPct = 55;
constexpr float kThumbnailsPct = kRootDonePct - kIndexedPct;

float share(std::uint64_t done, std::uint64_t total) {
  return std::min(static_cast<float>(done) / static_cast<float>(std::max<std::uint64_t>(total, 1)), 1.0F);
}

class RootScan {
 public:
  RootScan(const ScanContext& context, const Root& root)
      : context_(context), root_(root), cache_folder_(context.catalog.lock()->cache_folder()) {}

  void run() {
    std::optional<RootChanges> changes = discover();
    if (!changes || !pass_gate()) return;
    count_found_files(*changes);
    // A read-only root is not written, not even to tidy it.
    if (!root_.read_only) remove_abandoned(changes->abandoned);
    // Held no longer: an open folder would keep its drive from being ejected while the files are indexed.
    root_folder_.reset();
    // Before anything is stored, so that a moved file finds its missing asset.
    mark_vanished_and_returned(*changes);

    thumbnail_jobs_ = std::move(changes->thumbnail_jobs);
    if (!changes->to_index.empty()) index_files(changes->to_index);
    if (!thumbnail_jobs_.empty() && may_go_on()) make_thumbnails();

    if (may_go_on()) ignoring_failure([&] { set_root_last_scanned(*context_.catalog.lock(), root_.id, now_epoch()); });
    emit_scan_progress(context_.events, context_.scan);
    context_.events.library_updated();
  }

 private:
  std::optional<RootChanges> discover() {
    report([&](ScanProgress& progress) {
      progress.current_root = root_.display_name;
      progress.phase = ScanPhase::discovering;
      progress.message = fmt::format("Suche Dateien in {}…", root_.display_name);
    });
    const SkipRules skip_rules(root_.abs_path, root_.exclude_patterns, context_.data_folder);
    // Held from the walk to the clean-up. A link in place of the root's folder leads elsewhere: nothing is walked.
    root_folder_ = ignoring_failure([&] { return OpenFolder::open(root_.abs_path); });
    if (!root_folder_) return std::nullopt;
    std::optional<RootChanges> changes =
        detect_changes(*root_folder_, skip_rules, read_known_files(), [&] { return pass_gate(); });
    if (changes) leave_moving_files(*changes);
    return changes;
  }

  /// Their move stores them when it ends.
  void leave_moving_files(RootChanges& changes) {
    const auto moving = ignoring_failure([&] { return list_moving_files(*context_.catalog.lock()); });
    if (!moving || moving->empty()) return;
    const auto is_moving = [&](const std::string& rel_path) {
      return std::ranges::count(*moving, join_rel_path(root_.abs_path, rel_path)) > 0;
    };
    std::erase_if(changes.to_index, [&](const FoundFile& file) { return is_moving(file.rel_path); });
    std::erase_if(changes.vanished, is_moving);
  }

  /// Through the root's folder held open, never through a path, and never a file that the catalog holds, by its place
  /// or by its inode: a photo may have been given a name like ours, here or by another program since the last scan. No
  /// companion has such a name, since each ends in its own extension.
  void remove_abandoned(const std::vector<std::string>& rel_paths) {
    for (const Path rel_path : rel_paths) {
      ignoring_failure([&] {
        const OpenFolder folder = root_folder_->reach(rel_path.parent_path());
        const auto status = folder.status(rel_path.filename());
        if (!status) return;
        {
          const auto db = context_.catalog.lock();
          if (has_asset_at(*db, root_.id, rel_path.native()) || has_asset_as(*db, *status)) return;
        }
        remove_if_abandoned(folder, rel_path.filename());
      });
    }
  }

  /// On a connection of its own, since a large root takes a second. Without the list, the upsert still knows each file.
  KnownFiles read_known_files() {
    const auto read = [&] {
      CatalogConnection db = open_own_connection(context_.catalog);
      return load_known_files(db, root_.id);
    };
    return ignoring_failure(read).value_or(KnownFiles());
  }

  void count_found_files(const RootChanges& changes) {
    report([&](ScanProgress& progress) {
      progress.total_files += changes.unchanged + changes.to_index.size();
      files_found_ = changes.unchanged + changes.to_index.size();
      progress.errors += changes.unnameable;
      progress.phase = ScanPhase::indexing;
    });
    context_.scan.progress.lock()->scanned_files += changes.unchanged;
    files_scanned_ = changes.unchanged;
  }

  void mark_vanished_and_returned(const RootChanges& changes) {
    mark_each(changes.vanished,
              [&](CatalogConnection& db, const std::string& rel_path) { mark_asset_missing(db, root_.id, rel_path); });
    mark_each(changes.returned, clear_asset_missing);
    mark_each(changes.identities, [](CatalogConnection& db, const std::pair<AssetId, FileIdentity>& known) {
      store_file_identity(db, known.first, known.second);
    });
  }

  template <class Item>
  void mark_each(const std::vector<Item>& items, const auto& mark) {
    for (std::span<const Item> rest = items; !rest.empty() && pass_gate();) {
      const auto batch = rest.first(std::min(kMarksPerBatch, rest.size()));
      rest = rest.subspan(batch.size());
      const auto db = context_.catalog.lock();
      const auto mark_batch = [&] {
        for (const Item& item : batch) ignoring_failure([&] { mark(*db, item); });
      };
      ignoring_failure([&] { with_immediate_transaction(*db, mark_batch); });
    }
  }

  void index_files(const std::vector<FoundFile>& files) {
    report([&](ScanProgress& progress) {
      progress.message = fmt::format("Phase 1/2: Indexiere {} neue Dateien in {}…", files.size(), root_.display_name);
    });
    const auto prepare = [&](const FoundFile& file) {
      const bool dates_from_names = context_.settings.filename_date_heuristic;
      return ignoring_failure(
          [&] { return prepare_scanned_file(root_.id, root_.abs_path, file.rel_path, dates_from_names); });
    };
    run_pass(files, kFilesPerBatch, prepare, [&](const auto& batch) { store_batch(batch); });
    context_.events.library_updated();
  }

  void store_batch(std::span<const PreparedFile> prepared) {
    // A probe that was killed, or whose drive was pulled, found nothing, and no later scan would ask again.
    if (!may_go_on()) return;

    StoredBatch stored = store_indexed_batch(context_.catalog, prepared);
    std::ranges::move(stored.thumbnail_jobs, std::back_inserter(thumbnail_jobs_));
    files_scanned_ += stored.processed;
    report([&](ScanProgress& progress) {
      progress.scanned_files += stored.processed;
      progress.indexed_new += stored.indexed_new;
      progress.moved_relinked += stored.relinked;
      progress.errors += stored.errors;
      progress.progress_pct =
          run_pct(progress, std::max(share(files_scanned_, files_found_) * kIndexedPct, kStartedPct));
      progress.message = fmt::format("Phase 1/2: Indexiere {} ({}/{})…", root_.display_name, progress.scanned_files,
                                     progress.total_files);
    });
    update_library_now_and_then();
  }

  void make_thumbnails() {
    report([&](ScanProgress& progress) {
      progress.total_thumbs += thumbnail_jobs_.size();
      progress.phase = ScanPhase::thumbnails;
      progress.progress_pct = std::max(progress.progress_pct, run_pct(progress, kIndexedPct));
    });
    const auto make = [&](const ThumbnailJob& job) { return make_thumbnail(cache_folder_, job); };
    run_pass(thumbnail_jobs_, kThumbnailsPerBatch, make, [&](const auto& batch) { record_thumbnails(batch); });
  }

  void record_thumbnails(std::span<const std::optional<FinishedThumbnail>> batch) {
    std::vector<FinishedThumbnail> finished;
    for (const auto& thumbnail : batch) {
      if (thumbnail) finished.push_back(*thumbnail);
    }
    ignoring_failure([&] { mark_thumbs_ready_tx(*context_.catalog.lock(), finished); });

    thumbnails_handled_ += batch.size();
    report([&](ScanProgress& progress) {
      progress.thumbnails_generated += finished.size();
      progress.thumbs_done += batch.size();
      progress.progress_pct =
          run_pct(progress, kIndexedPct + share(thumbnails_handled_, thumbnail_jobs_.size()) * kThumbnailsPct);
      progress.message = fmt::format("Phase 2/2: Vorschaubilder für {} ({}/{})…", root_.display_name,
                                     thumbnails_handled_, thumbnail_jobs_.size());
    });
    update_library_now_and_then();
  }

  /// `work` answers an optional. Once the scan is given up, the items that are still waiting get an empty one.
  template <class Item>
  void run_pass(const std::vector<Item>& items, std::size_t batch_size, const auto& work, const auto& finish) {
    const JobControl& control = context_.scan.control;
    const BatchPlan plan{.batch_size = batch_size,
                         .workers = indexing_worker_count(context_.settings),
                         .pass_gate = [&] { return pass_gate(); },
                         // What was read before a pause may be out of date after it, so it is stored first.
                         .may_run_ahead = [&] { return !control.paused && may_go_on(); }};
    const auto work_if_wanted = [&](const Item& item) {
      return given_up_ || control.cancelled ? std::nullopt : work(item);
    };
    last_library_update_ = Clock::now();
    run_in_batches<Item>(items, plan, work_if_wanted, finish);
  }

  bool pass_gate() { return context_.scan.control.wait_while_paused(kPauseStep) && may_go_on(); }

  /// Once false it stays so: a drive that is back may have been away for part of the work.
  bool may_go_on() {
    given_up_ = given_up_ || context_.scan.control.cancelled || !is_root_mounted(context_.mounts, root_) ||
                !root_exists(*context_.catalog.lock(), root_.id);
    return !given_up_;
  }

  void report(const auto& change) {
    change(*context_.scan.progress.lock());
    emit_scan_progress(context_.events, context_.scan);
  }

  void update_library_now_and_then() {
    if (Clock::now() - last_library_update_ < kLibraryUpdateInterval) return;
    context_.events.library_updated();
    last_library_update_ = Clock::now();
  }

  const ScanContext& context_;
  const Root& root_;
  const Path cache_folder_;
  std::optional<OpenFolder> root_folder_;
  /// The counts of this root alone; those of the record run on over the whole run.
  std::uint64_t files_found_ = 0;
  std::uint64_t files_scanned_ = 0;
  std::vector<ThumbnailJob> thumbnail_jobs_;
  std::size_t thumbnails_handled_ = 0;
  Clock::time_point last_library_update_;
  std::atomic<bool> given_up_ = false;
};

}  // namespace

std::size_t indexing_worker_count(const AppSettings& settings) {
  return std::clamp(settings.max_worker_threads, kFewestWorkers, kMostWorkers);
}

void scan_root(const ScanContext& context, const Root& root) {
  if (root.is_online && is_root_mounted(context.mounts, root) && path_exists(root.abs_path))
    RootScan(context, root).run();
}

}  // namespace grove
