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
#include "support/own_mounts.h"
#include "support/test_media.h"
#include "xmp/sidecar_text.h"

namespace grove {
namespace {

constexpr int kPhotos = 24;

/// Two roots on two file systems, and a driver that is killed again and again while it works on them.
class Crashes {
 public:
  /// On two loop volumes, one of which is away before some starts; otherwise on the temporary folder's file system and
  /// shared memory, which never go away.
  explicit Crashes(bool on_loop_volumes) : volumes_(make_volumes(on_loop_volumes, folder_)) {
    for (int i = 0; i < kPhotos; ++i) add_original();
    make_video(roots_[0] / "tape.avi", {.seconds = 2});
    tape_ = read_file(roots_[0] / "tape.avi");
    create_folders(roots_[1]);
    Driver driver;
    driver.call("add_root_folders_batch", link_request(roots_));
    driver.scan();
  }

  void run(int crashes) {
    int waited = 0;
    for (int crash = 0; crash <= crashes && !testing::Test::HasFailure(); ++crash) {
      if (!volumes_.empty() && crash % 3 == 1) waited += start_with_one_away(random_() % 2);
      phase_ = "all volumes there";
      Driver driver;
      driver.scan();
      wait_for_waiting_sidecars();
      expect_nothing_lost();
      if (crash < crashes) work_and_die(driver);
    }
    if (!volumes_.empty())
      std::cout << fmt::format("{} kills; {} starts with a volume away, {} of them with moves waiting for it\n",
                               crashes, (crashes + 1) / 3, waited);
  }

 private:
  /// Starts the program with one volume away, which must decide nothing about the files on it, then brings the volume
  /// back, at times while the program still runs. Answers whether a move was waiting for it.
  bool start_with_one_away(std::size_t away) {
    LoopVolume& volume = *volumes_[away];
    volume.unmount();
    phase_ = fmt::format("{} away", roots_[away].native());
    const std::set<std::string> waiting = moves_touching(volume.path());
    Driver driver;
    driver.scan();
    wait_for_waiting_sidecars(away);
    expect_nothing_lost(away);
    EXPECT_EQ(moves_touching(volume.path()), waiting) << "moves with an end on the volume that is away";
    volume.mount();
    if (random_() % 2 == 0) {
      // As the page asks when the drives change. The sidecars that waited for the volume, or for a move that ends now,
      // are written then.
      phase_ = fmt::format("{} back while the program runs", roots_[away].native());
      EXPECT_TRUE(from_json<bool>(driver.call("sync_volumes_if_changed")));
      driver.scan();
      wait_for_waiting_sidecars();
      expect_nothing_lost();
    }
    EXPECT_EQ(driver.close(), 0);
    return !waiting.empty();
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
    killed_after_ =
        std::chrono::microseconds(std::lround(std::pow(10, std::uniform_real_distribution(3.0, 5.8)(random_))));
    driver.kill_after(killed_after_);

    for (const auto& [call, photo] : tagging) {
      if (driver.result_of(call)) answered_tags_.emplace(photo, round);
    }
    if (const JsonValue* count = driver.result_of(move)) {
      EXPECT_EQ(catalog().query_value<int>("SELECT COUNT(*) FROM assets WHERE rel_dir = ?1", {round}),
                from_json<int>(*count));
    }
  }

  /// A start writes the sidecars that a killed run had promised, and their unfinished files are no left-overs yet.
  /// Those of photos on a volume that is away, or whose move waits for it, wait too.
  void wait_for_waiting_sidecars(std::optional<std::size_t> away = std::nullopt) const {
    constexpr const char* kWaiting = R"(
      SELECT COUNT(*) FROM app_meta s LEFT JOIN assets a ON s.key = 'sidecar:' || a.id
      WHERE s.key GLOB 'sidecar:*' AND coalesce(a.root_id, 0) IS NOT ?1
        AND NOT EXISTS (SELECT 1 FROM app_meta m WHERE m.key = 'moving:' || a.id))";
    const std::optional<int> away_root = away ? std::optional(static_cast<int>(*away) + 1) : std::nullopt;
    try {
      wait_until([&] { return catalog().query_value<int>(kWaiting, {away_root}) == 0; });
    } catch (const std::runtime_error&) {
      CatalogConnection db = catalog();
      ADD_FAILURE() << "sidecars still waiting: "
                    << testing::PrintToString(db.query_values<std::string>(
                           "SELECT key || '=' || value FROM app_meta WHERE key GLOB 'sidecar:*'"));
      describe(db);
    }
  }

  /// With a volume `away`, its files are neither counted nor looked at: the next start, with it back, does that.
  void expect_nothing_lost(std::optional<std::size_t> away = std::nullopt) {
    CatalogConnection db = catalog();
    EXPECT_EQ(db.query_value<std::string>("PRAGMA integrity_check"), "ok");
    for (const auto& [photo, tag] : answered_tags_) {
      constexpr const char* kTagged = R"(
        SELECT 1 FROM assets a JOIN asset_tags l ON l.asset_id = a.id JOIN tags t ON t.id = l.tag_id
        WHERE a.id = ?1 AND t.name = ?2 AND a.is_missing = 0)";
      EXPECT_TRUE(db.prepare(kTagged, {photo, tag}).step()) << "asset " << photo.value << " has lost its tag " << tag;
    }

    // A move that waits for a volume may have left its files anywhere on its way.
    const std::set<Path> waiting = waiting_files(db);
    std::map<std::string, int> copies;
    for (std::size_t index = 0; index < roots_.size(); ++index) {
      if (index == away) continue;
      const Path& root = roots_[index];
      for (const std::string& file : files_below(root)) {
        const Path path = root / file;
        EXPECT_TRUE(is_whole(path)) << path;
        EXPECT_TRUE(!is_left_over(file) || waiting.contains(path.parent_path())) << path;
        if (file.ends_with(".xmp"))
          EXPECT_TRUE(is_file(path.native().substr(0, path.native().size() - 4)) || waiting.contains(path))
              << path << " has no photo";
        const std::string content_here = read_file(path);
        for (const auto& [name, content] : originals_) copies[name] += content_here == content;
      }
      expect_one_asset_each(db, index, waiting);
    }
    for (const auto& [name, content] : originals_) {
      if (away) {
        EXPECT_LE(copies[name], 1) << "copies of " << name;
      } else {
        EXPECT_EQ(copies[name], 1) << "copies of " << name;
      }
    }
    if (testing::Test::HasFailure()) describe(db);

    const Path output = output_ / std::to_string(round_);
    for (const std::string& file : files_below(output)) EXPECT_TRUE(is_whole(output / file)) << output / file;
  }

  /// Each media file of the root is one asset that is not missing, and each such asset a file; the ends of a move that
  /// waits are neither yet.
  void expect_one_asset_each(CatalogConnection& db, std::size_t index, const std::set<Path>& waiting) const {
    const Path& root = roots_[index];
    const auto is_waiting = [&](const std::string& file) { return waiting.contains(root / file); };
    std::vector<std::string> files = files_below(root);
    std::erase_if(files, [&](const std::string& file) {
      return file.ends_with(".xmp") || is_left_over(file) || is_waiting(file);
    });
    auto assets = db.query_values<std::string>(
        "SELECT rel_path FROM assets WHERE root_id = ?1 AND is_missing = 0 ORDER BY rel_path", {index + 1});
    std::erase_if(assets, is_waiting);
    std::ranges::sort(assets);
    EXPECT_EQ(assets, files) << "the assets of " << root;
  }

  /// Both ends of each move on record, its companions' and the folders of all of them.
  static std::set<Path> waiting_files(CatalogConnection& db) {
    constexpr const char* kEnds = R"(
      SELECT json_extract(value, '$.from') FROM app_meta WHERE key GLOB 'moving:*'
      UNION ALL SELECT json_extract(value, '$.to') FROM app_meta WHERE key GLOB 'moving:*'
      UNION ALL SELECT json_extract(c.value, '$.from') FROM app_meta m, json_each(m.value, '$.companions') c
        WHERE m.key GLOB 'moving:*'
      UNION ALL SELECT json_extract(c.value, '$.to') FROM app_meta m, json_each(m.value, '$.companions') c
        WHERE m.key GLOB 'moving:*')";
    std::set<Path> files;
    for (const Path& file : db.query_values<Path>(kEnds)) {
      files.insert(file);
      files.insert(file.parent_path());
    }
    return files;
  }

  std::set<std::string> moves_touching(const Path& volume) const {
    std::set<std::string> moves;
    for (const auto& move : catalog().query_values<std::string>("SELECT value FROM app_meta WHERE key GLOB 'moving:*'"))
      if (move.find(volume.native() + "/") != std::string::npos) moves.insert(move);
    return moves;
  }

  static std::vector<std::unique_ptr<LoopVolume>> make_volumes(bool on_loop_volumes, const TemporaryFolder& folder) {
    std::vector<std::unique_ptr<LoopVolume>> volumes;
    if (!on_loop_volumes) return volumes;
    for (const char* name : {"a", "b"})
      volumes.push_back(std::make_unique<LoopVolume>(folder / fmt::format("{}.ext4", name), folder / name));
    return volumes;
  }

  std::vector<Path> make_roots() const {
    if (volumes_.empty()) return {folder_ / "photos", other_volume_.path() / "more"};
    return {volumes_[0]->path() / "photos", volumes_[1]->path() / "more"};
  }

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
    std::cerr << "after round " << round_ << ", killed after " << killed_after_.count() << " µs, " << phase_ << "\n";
    for (const Path& root : roots_) {
      if (path_exists(root)) std::cerr << root << ": " << testing::PrintToString(files_below(root)) << "\n";
    }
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
  const std::vector<std::unique_ptr<LoopVolume>> volumes_;
  const ScopedVariable data_folder_{"TOLVEK_DATA_DIR", folder_ / "data"};
  const std::vector<Path> roots_ = make_roots();
  const Path output_ = folder_ / "output";

  std::mt19937 random_{std::random_device()()};
  int round_ = 0;
  std::chrono::microseconds killed_after_{0};
  std::string phase_;
  std::map<std::string, std::string> originals_;
  std::string tape_;
  std::set<std::pair<AssetId, std::string>> answered_tags_;
};

// FRAMEGROVE_CRASHES=300 makes it a long run.
TEST(Crashes, LoseNothing) {
  const auto crashes = parse_integer(environment_variable("FRAMEGROVE_CRASHES").value_or("")).value_or(6);
  if (!run_in_own_mounts([&] { Crashes(true).run(static_cast<int>(crashes)); }))
    Crashes(false).run(static_cast<int>(crashes));
}

}  // namespace
}  // namespace grove
