#include <map>
#include <random>
#include <ranges>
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
    std::vector<AssetId> renamed = some_photos();
    std::erase_if(renamed, [&](AssetId id) { return std::ranges::count(moved, id) > 0; });
    create_folders(output_ / round);

    add_original();
    driver.send("trigger_scan", {});
    const auto tapes = catalog().query_values<AssetId>("SELECT id FROM assets WHERE file_name = 'tape.avi'");
    driver.send("start_archive_convert", convert_request(tapes, output_ / round));
    driver.send("start_export", export_request(some_photos(), output_ / round, "original", round_ % 2 == 0));
    const int move = driver.send("move_assets",
                                 json_object("req", json_object("asset_ids", moved, "target_root_id", 1 + round_ % 2,
                                                                "target_rel_dir", round, "include_companions", true)));
    for (const AssetId photo : renamed | std::views::take(2)) {
      const std::string name = file_name_of(photo);
      // The one keeps its name but for the case of its extension, and so goes over a third name.
      const std::string new_name =
          photo == renamed.front() ? flip_extension_case(name) : fmt::format("r{}-{}", round, name);
      driver.send("rename_asset", json_object("req", json_object("asset_id", photo, "new_file_name", new_name,
                                                                 "include_companions", true)));
    }
    std::map<int, AssetId> tagging;
    for (const AssetId photo : photos)
      tagging[driver.send("add_tag_to_assets", json_object("assetIds", std::array{photo}, "fullPath", round))] = photo;

    // Spread evenly over the orders of magnitude, from the first move to the end of the conversion.
    driver.kill_after(
        std::chrono::microseconds(std::lround(std::pow(10, std::uniform_real_distribution(3.0, 5.8)(random_)))));

    for (const auto& [call, photo] : tagging) {
      if (driver.result_of(call)) answered_tags_.emplace(photo, round);
    }
    if (const JsonValue* count = driver.result_of(move)) {
      EXPECT_EQ(catalog().query_value<int>("SELECT COUNT(*) FROM assets WHERE rel_dir = ?1", {round}),
                from_json<int>(*count));
    }
  }

  /// A start writes the sidecars that a killed run had promised, and their unfinished files are no left-overs yet.
  void wait_for_waiting_sidecars() const {
    wait_until(
        [&] { return catalog().query_value<int>("SELECT COUNT(*) FROM app_meta WHERE key GLOB 'sidecar:*'") == 0; });
  }

  void expect_nothing_lost() {
    CatalogConnection db = catalog();
    EXPECT_EQ(db.query_value<std::string>("PRAGMA integrity_check"), "ok");
    for (const auto& [photo, tag] : answered_tags_) {
      constexpr const char* kTagged = R"(
        SELECT 1 FROM assets a JOIN asset_tags l ON l.asset_id = a.id JOIN tags t ON t.id = l.tag_id
        WHERE a.id = ?1 AND t.name = ?2 AND a.is_missing = 0)";
      EXPECT_TRUE(db.prepare(kTagged, {photo, tag}).step()) << "asset " << photo.value << " has lost its tag " << tag;
    }

    std::map<std::string, int> copies;
    for (const Path& root : roots_) {
      for (const std::string& file : files_below(root)) {
        const Path path = root / file;
        EXPECT_TRUE(is_whole(path)) << path;
        EXPECT_FALSE(is_left_over(file)) << path;
        if (file.ends_with(".xmp"))
          EXPECT_TRUE(is_file(path.native().substr(0, path.native().size() - 4))) << path << " has no photo";
        const std::string content_here = read_file(path);
        for (const auto& [name, content] : originals_) copies[name] += content_here == content;
      }
    }
    for (const auto& [name, content] : originals_) EXPECT_EQ(copies[name], 1) << "copies of " << name;
    if (HasFailure()) describe(db);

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

  /// What a failure needs to be understood: the files, the moves on record and the assets.
  void describe(CatalogConnection& db) const {
    for (const Path& root : roots_) std::cerr << root << ": " << testing::PrintToString(files_below(root)) << "\n";
    for (const auto& move : db.query_values<std::string>("SELECT value FROM app_meta WHERE key GLOB 'moving:*'"))
      std::cerr << move << "\n";
    for (const auto& asset : db.query_values<std::string>(
             "SELECT id || ' ' || root_id || ' ' || rel_path || ' ' || is_missing FROM assets"))
      std::cerr << asset << "\n";
  }

  std::string file_name_of(AssetId photo) const {
    return catalog().query_value<std::string>("SELECT file_name FROM assets WHERE id = ?1", {photo}).value_or("");
  }

  static std::string flip_extension_case(const std::string& name) {
    return name.ends_with(".jpg") ? name.substr(0, name.size() - 3) + "JPG" : name.substr(0, name.size() - 3) + "jpg";
  }

  /// What a move, a rename or an unfinished file leaves where the user would see it, once the program has started
  /// again and scanned.
  static bool is_left_over(const std::string& file) {
    const std::string name = Path(file).filename();
    return is_unfinished_output(name) || name.ends_with(".part") || name.find(".~.") != std::string::npos;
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
  std::set<std::pair<AssetId, std::string>> answered_tags_;
};

// FRAMEGROVE_CRASHES=200 makes it a long run.
TEST_F(Crashes, LoseNothing) {
  const auto crashes = parse_integer(environment_variable("FRAMEGROVE_CRASHES").value_or("")).value_or(6);
  for (int crash = 0; crash <= crashes && !HasFailure(); ++crash) {
    Driver driver;
    driver.scan();
    wait_for_waiting_sidecars();
    expect_nothing_lost();
    if (crash < crashes) work_and_die(driver);
  }
}

}  // namespace
}  // namespace grove
