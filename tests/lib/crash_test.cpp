#include <map>
#include <random>
#include <set>
#include <thread>

#include "base/text.h"
#include "db/connection.h"
#include "media/ffmpeg.h"
#include "platform/environment.h"
#include "platform/pending_file.h"
#include "support/app/test_app.h"
#include "support/other_volume.h"
#include "support/test_media.h"
#include "xmp/sidecar_text.h"

namespace grove {
namespace {

constexpr int kPhotos = 24;

/// The driver, in a process that can be killed.
class Driver {
 public:
  /// Does not wait. Answers the call's id.
  int send(std::string_view command, const JsonValue& arguments) {
    child_.input.write_all(to_json(json_object("id", ++last_id_, "command", command, "args", arguments)) + "\n");
    return last_id_;
  }

  JsonValue call(std::string_view command, const JsonValue& arguments = {}) {
    const int id = send(command, arguments);
    while (!answers_.contains(id)) {
      if (!read_some()) throw std::runtime_error("the driver has died");
    }
    if (const JsonValue* error = answers_[id].find("error")) throw std::runtime_error(to_json(*error));
    return answers_[id]["ok"];
  }

  void scan() {
    call("trigger_scan");
    wait_until([&] { return !from_json<bool>(call("get_scan_progress")["is_scanning"]); });
  }

  void kill_after(std::chrono::microseconds delay) {
    const std::jthread killer([&] {
      std::this_thread::sleep_for(delay);
      child_.kill();
    });
    while (read_some()) {
    }
  }

  /// What the call has answered; null when it failed or was cut off.
  const JsonValue* result_of(int id) const { return answers_.contains(id) ? answers_.at(id).find("ok") : nullptr; }

 private:
  bool read_some() {
    char buffer[65536];
    const std::size_t count = child_.output.read_some(buffer);
    unread_.append(buffer, count);
    for (std::size_t end = 0; (end = unread_.find('\n')) != std::string::npos; unread_.erase(0, end + 1)) {
      const JsonValue line = parse_json(std::string_view(unread_).substr(0, end));
      if (line.find("id")) answers_[from_json<int>(line["id"])] = line;
    }
    return count > 0;
  }

  ChildProcess child_{{*executable_folder() / "framegrove-driver"}, {.input = Stream::pipe, .output = Stream::pipe}};
  std::string unread_;
  std::map<int, JsonValue> answers_;
  int last_id_ = 0;
};

/// Two roots on two file systems, and a driver that is killed again and again while it works on them.
class Crashes : public testing::Test {
 protected:
  Crashes() {
    for (int i = 0; i < kPhotos; ++i) add_original();
    make_video(roots_[0] / "tape.avi", {.seconds = 2});
    tape_ = read_file(roots_[0] / "tape.avi");
    create_folders(roots_[1]);
    Driver driver;
    driver.call("add_root_folders_batch",
                json_object("req", json_object("paths", roots_, "read_only", false, "xmp_mode", "read_write",
                                               "exclude_patterns", std::vector<int>())));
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
    driver.send(
        "start_archive_convert",
        json_object("req",
                    json_object("asset_ids",
                                catalog().query_values<AssetId>("SELECT id FROM assets WHERE file_name = 'tape.avi'"),
                                "preset", "h264", "deinterlace", "off", "keep_original", true, "output_dir",
                                output_ / round, "preserve_timestamps", true, "copy_app_metadata", true)));
    driver.send(
        "start_export",
        json_object("req", json_object("asset_ids", some_photos(), "format", "original", "output_dir", output_ / round,
                                       "quality", 90, "strip_gps", false, "strip_exif", false, "filename_pattern",
                                       "original", "as_zip", round_ % 2 == 0, "open_in_email", false)));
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
    if (is_unfinished_output(name)) return true;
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
  const std::array<Path, 2> roots_{folder_ / "photos", other_volume_.path() / "more"};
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
