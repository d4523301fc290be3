#include <map>
#include <random>
#include <set>

#include "base/text.h"
#include "db/connection.h"
#include "driver.h"
#include "media/ffmpeg.h"
#include "platform/pending_file.h"
#include "support/other_volume.h"
#include "support/test_media.h"
#include "xmp/sidecar_text.h"

namespace grove {
namespace {

constexpr int kPhotos = 24;

/// Two roots on two file systems, and a driver that is killed again and again while it works on them.
class Crashes : public testing::Test {
 protected:
  Crashes() {
    for (int i = 0; i < kPhotos; ++i) add_original();
    make_video(roots_[0] / "tape.avi", {.seconds = 2});
    tape_ = read_file(roots_[0] / "tape.avi");
    create_folders(roots_[1]);
    Driver driver;
    driver.call("add_root_folders_batch", link_request(roots_));
    driver.scan();
  }

  /// Starts every kind of work at once, kills the driver in the middle of it, and notes what it had promised by then.
  void work_and_die(Driver& driver) {
    const std::string round = std::to_string(++round_);
    const std::vector<AssetId> photos = some_photos();
    const std::vector<AssetId> moved = some_photos();
    create_folders(output_ / round);

    add_original();
    driver.send("trigger_scan", {});
    const auto tapes = catalog().query_values<AssetId>("SELECT id FROM assets WHERE file_name = 'tape.avi'");
    driver.send("start_archive_convert", convert_request(tapes, output_ / round));
    driver.send("start_export", export_request(some_photos(), output_ / round, "original", round_ % 2 == 0));
    const int move = driver.send("move_assets",
                                 json_object("req", json_object("asset_ids", moved, "target_root_id", 1 + round_ % 2,
                                                                "target_rel_dir", round, "include_companions", true)));
    std::map<int, std::string> tagging;
    for (const AssetId photo : photos) {
      const int call = driver.send("add_tag_to_assets", json_object("assetIds", std::array{photo}, "fullPath", round));
      tagging[call] = catalog().query_value<std::string>("SELECT file_name FROM assets WHERE id = ?1", {photo}).value();
    }

    // Spread evenly over the orders of magnitude, from the first move to the end of the conversion.
    driver.kill_after(
        std::chrono::microseconds(std::lround(std::pow(10, std::uniform_real_distribution(3.0, 5.8)(random_)))));

    for (const auto& [call, name] : tagging) {
      if (driver.result_of(call)) answered_tags_.emplace(name, round);
    }
    if (const JsonValue* count = driver.result_of(move)) {
      EXPECT_EQ(catalog().query_value<int>("SELECT COUNT(*) FROM assets WHERE rel_dir = ?1", {round}),
                from_json<int>(*count));
    }
  }

  void expect_nothing_lost() {
    CatalogConnection db = catalog();
    EXPECT_EQ(db.query_value<std::string>("PRAGMA integrity_check"), "ok");
    for (const auto& [name, tag] : answered_tags_) {
      constexpr const char* kTagged = R"(
        SELECT 1 FROM assets a JOIN asset_tags l ON l.asset_id = a.id JOIN tags t ON t.id = l.tag_id
        WHERE a.file_name = ?1 AND t.name = ?2 AND a.is_missing = 0)";
      EXPECT_TRUE(db.prepare(kTagged, {name, tag}).step()) << name << " has lost its tag " << tag;
    }

    std::set<std::string> present;
    for (const Path& root : roots_) {
      for (const std::string& file : files_below(root)) {
        EXPECT_TRUE(is_whole(root / file)) << root / file;
        present.insert(Path(file).filename());
      }
    }
    for (const auto& [name, content] : originals_) EXPECT_TRUE(present.contains(name)) << name << " is gone";

    const Path output = output_ / std::to_string(round_);
    for (const std::string& file : files_below(output)) EXPECT_TRUE(is_whole(output / file)) << output / file;
  }

 private:
  CatalogConnection catalog() const { return open_read_connection(folder_ / "data/catalog.sqlite", {}); }

  void add_original() {
    const std::string name = fmt::format("{}.jpg", originals_.size());
    // Large enough that a kill can fall into a copy.
    originals_[name] = read_file(make_photo(folder_ / "scratch.jpg", {.camera_model = name})) + std::string(200'000, 0);
    make_file(roots_[0] / name, originals_[name]);
  }

  std::vector<AssetId> some_photos() const {
    return catalog().query_values<AssetId>(
        "SELECT id FROM assets WHERE media_type = 'image' AND is_missing = 0 ORDER BY random() LIMIT ?1",
        {kPhotos / 2});
  }

  bool is_whole(const Path& file) const {
    const std::string name = file.filename();
    if (is_unfinished_output(name) || name.ends_with(".part")) return true;
    if (name.ends_with(".mp4")) return is_playable_video(file);
    if (name.ends_with(".zip")) return run_process({"unzip", {"-t", file}}, kNoTimeLimit).exit_code == 0;
    if (name.ends_with(".xmp")) return merge_sidecar_xmp(read_file(file), {}).has_value();
    // An export numbers a name that it meets twice.
    const std::string content = read_file(file);
    return content == tape_ ||
           std::ranges::any_of(originals_, [&](const auto& original) { return original.second == content; });
  }

  const TemporaryFolder folder_;
  const OtherVolume other_volume_;
  const ScopedVariable data_folder_{"TOLVEK_DATA_DIR", folder_ / "data"};
  const std::vector<Path> roots_{folder_ / "photos", other_volume_.path() / "more"};
  const Path output_ = folder_ / "output";

  std::mt19937 random_{std::random_device()()};
  int round_ = 0;
  std::map<std::string, std::string> originals_;
  std::string tape_;
  std::set<std::pair<std::string, std::string>> answered_tags_;
};

// FRAMEGROVE_CRASHES=200 makes it a long run.
TEST_F(Crashes, LoseNothing) {
  const auto crashes = parse_integer(environment_variable("FRAMEGROVE_CRASHES").value_or("")).value_or(6);
  for (int crash = 0; crash <= crashes && !HasFailure(); ++crash) {
    Driver driver;
    driver.scan();
    expect_nothing_lost();
    if (crash < crashes) work_and_die(driver);
  }
}

}  // namespace
}  // namespace grove
