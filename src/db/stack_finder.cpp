/*
 * Finds live photos and bursts among the present assets, one folder at a time, so no stack spans
 * two folders. `for_each_folder` cuts the sorted rows into one list per folder; `find_live_photos`
 * groups a list by file name and marks what it takes, and `find_bursts` then searches the
 * remaining images by time and camera. The result holds only ids, and nothing is written to the
 * catalog.
 */
#include "db/stack_finder.h"

#include <algorithm>
#include <map>

#include "base/runs.h"
#include "base/text.h"
#include "base/time.h"

namespace grove {
namespace {

constexpr std::size_t kMinBurstLength = 3;

struct Candidate {
  AssetId id;
  Epoch taken_at = 0;
  std::string file_name;
  bool is_image = false;
  bool is_video = false;
  bool is_crop = false;
  bool in_live_photo = false;
  /// Looked up only for the few photos whose times could make a burst.
  std::string camera_model;
};

// "IMG_1.HEIC" and "img_1.mov" both give "img_1". Only the last extension goes, and a name whose
// only dot comes first, such as ".jpg", stays whole.
std::string folded_stem(std::string_view file_name) {
  const std::size_t dot = file_name.rfind('.');
  return to_lower(dot == 0 ? file_name : file_name.substr(0, dot));
}

void find_live_photos(std::span<Candidate> folder, std::vector<FoundStack>& found) {
  std::map<std::string, std::vector<Candidate*>> by_video_stem;
  for (const Candidate& file : folder) {
    // Only videos open a group, so the second pass skips every file whose stem no video shares.
    if (file.is_video) by_video_stem.try_emplace(folded_stem(file.file_name));
  }
  if (by_video_stem.empty()) return;

  for (Candidate& file : folder) {
    const auto group = by_video_stem.find(folded_stem(file.file_name));
    if (group != by_video_stem.end()) group->second.push_back(&file);
  }
  for (const auto& [stem, group] : by_video_stem) {
    // The group keeps the folder's order, so the cover is its earliest image. Videos without an
    // image form no stack and stay unmarked.
    const auto cover = std::ranges::find_if(group, &Candidate::is_image);
    if (cover == group.end()) continue;
    FoundStack& stack = found.emplace_back(FoundStack{.cover = (*cover)->id});
    for (Candidate* member : group) {
      member->in_live_photo = true;
      stack.members.push_back(member->id);
    }
  }
}

// `photos` must be sorted by time: with a later time of 10 and an earlier one of 12, the unsigned
// difference would wrap round to a huge number and part the two.
void find_bursts(CatalogConnection& db, std::span<Candidate> photos, std::uint64_t window_sec,
                 std::vector<FoundStack>& found) {
  constexpr const char* kCameraModel = "SELECT COALESCE(camera_model, '') FROM media_meta WHERE asset_id = ?1";
  const auto close_in_time = [&](const Candidate& earlier, const Candidate& later) {
    // Unsigned, because two edited times can lie further apart than an `Epoch` holds.
    return static_cast<std::uint64_t>(later.taken_at) - static_cast<std::uint64_t>(earlier.taken_at) <= window_sec;
  };
  const auto same_camera = [](const Candidate& one, const Candidate& other) {
    // An unknown model matches nothing, not even another unknown one.
    return !one.camera_model.empty() && one.camera_model == other.camera_model;
  };

  for_each_run(photos, kMinBurstLength, close_in_time, [&](std::span<Candidate> series) {
    for (Candidate& photo : series)
      photo.camera_model = db.query_value<std::string>(kCameraModel, {photo.id}).value_or("");
    for_each_run(series, kMinBurstLength, same_camera, [&](std::span<Candidate> burst) {
      FoundStack& stack = found.emplace_back(FoundStack{.cover = burst.front().id});
      for (const Candidate& photo : burst) stack.members.push_back(photo.id);
    });
  });
}

/// Visits the present assets of each folder, oldest first.
void for_each_folder(CatalogConnection& db, const auto& visit) {
  constexpr const char* kPresent = R"(
    SELECT root_id, rel_dir, id, taken_at_epoch, file_name, media_type = 'image', media_type = 'video', is_crop
    FROM assets INDEXED BY idx_assets_root_dir_taken
    WHERE is_missing = 0 ORDER BY root_id, rel_dir, taken_at_epoch, id)";
  std::vector<Candidate> files;
  std::pair<RootId, std::string> folder;
  for (Statement rows = db.prepare(kPresent); rows.step();) {
    const auto root = rows.get<RootId>(0);
    const auto rel_dir = rows.get<std::string_view>(1);
    if (root != folder.first || rel_dir != folder.second) {
      visit(std::exchange(files, {}));
      folder = {root, std::string(rel_dir)};
    }
    Candidate& file = files.emplace_back();
    rows.read_into(2, file.id, file.taken_at, file.file_name, file.is_image, file.is_video, file.is_crop);
  }
  // The last folder has no following row to hand it over. With no rows at all, `visit` still gets
  // one empty list.
  visit(std::move(files));
}

}  // namespace

FoundStacks find_stacks(CatalogConnection& db, std::int64_t burst_window_sec) {
  FoundStacks found;
  for_each_folder(db, [&](std::vector<Candidate> files) {
    find_live_photos(files, found.live_photos);
    // This also keeps a negative window from turning into a huge unsigned one in `find_bursts`.
    if (burst_window_sec <= 0) return;
    std::erase_if(files, [](const Candidate& file) { return !file.is_image || file.is_crop || file.in_live_photo; });
    find_bursts(db, files, burst_window_sec, found.bursts);
  });
  return found;
}

}  // namespace grove
