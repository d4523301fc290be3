// Moving, renaming and deleting photos in a root of a million assets, against the same file operations done plainly.

#include "commands/app_state.h"
#include "indexing/scan_state.h"
#include "platform/file_transfer.h"
#include "platform/open_folder.h"
#include "platform/pending_file.h"
#include "support/app/test_app.h"
#include "support/large_catalog_app.h"
#include "support/other_volume.h"
#include "support/test_media.h"
#include "support/test_mounts.h"
#include "support/testing.h"

namespace grove {
namespace {

constexpr int kRuns = 3;
constexpr int kPhotos = 1'000;

std::string photo_name(int number) {
  return fmt::format("IMG_{:04}.jpg", number);
}

/// A small photo, with a number after its end that gives each copy a hash of its own.
void make_photos(const Path& folder, int count) {
  static const std::string photo = read_file(make_photo(TemporaryFolder().path() / "photo.jpg"));
  for (int number = 0; number < count; ++number) make_file(folder / photo_name(number), photo + std::to_string(number));
}

OpenFolder open_created(const Path& path) {
  create_folders(path);
  return OpenFolder::open(path);
}

/// A folder outside the roots, whose files are handled with the file operations alone, each followed by a sync of the
/// folders that it changed.
class PlainFolder {
 public:
  explicit PlainFolder(const Path& path) : folder_(open_created(path)) {}

  const Path& path() const { return folder_.path(); }

  /// Renames every file into `into`, syncing both folders after each.
  void move_all(const PlainFolder& into) const {
    for (const std::string& name : folder_.names()) {
      if (!folder_.rename_no_replace(name, into.folder_, name)) fail("taken: {}", name);
      folder_.sync();
      into.folder_.sync();
    }
  }

  /// Copies every file into `into` on another volume, synced before it takes its name, then removes the original and
  /// syncs its folder.
  void copy_all(const PlainFolder& into) const {
    for (const std::string& name : folder_.names()) {
      PendingFile copy(into.folder_, name);
      copy_file_into(folder_.open_regular_file(name), copy);
      if (!copy.commit_as_new(name)) fail("taken: {}", name);
      folder_.remove(name);
      folder_.sync();
    }
  }

  /// Puts `prefix` before every file's name, or takes it away again, syncing the folder after each.
  void rename_all(std::string_view prefix) const {
    for (const std::string& name : folder_.names()) {
      const std::string renamed = name.starts_with(prefix) ? name.substr(prefix.size()) : std::string(prefix) + name;
      if (!folder_.rename_no_replace(name, renamed)) fail("taken: {}", renamed);
      folder_.sync();
    }
  }

  void remove_all() const {
    for (const std::string& name : folder_.names()) {
      folder_.remove(name);
      folder_.sync();
    }
  }

 private:
  OpenFolder folder_;
};

/// A root in a real folder, with its watchers running, in which one folder holds photos, and a second root on another
/// volume. With the million, every asset of the large catalog belongs to the first root.
class PhotoRoots {
 public:
  explicit PhotoRoots(bool with_million) {
    if (with_million) {
      large_.emplace(mounts_);
    } else {
      small_.emplace(Watchers::heard);
    }
    (large_ ? mounts_ : small_->mounts)
        .mount({.mount_path = other_volume_.path(), .uuid = "andere", .label = "Andere"});
    make_photos(root_path() / "Quelle", kPhotos);
    root_ = link(root_path());
    other_root_ = link(other_root_path());
    // The made-up assets lie in folders whose names hold their numbers, so none lies where a real one does.
    if (large_) {
      const auto db = catalog().lock();
      db->execute("UPDATE assets SET root_id = ?1 WHERE root_id NOT IN (?1, ?2)", {root_, other_root_});
      // Or the first moves would wait for a million rows to reach the catalog's file.
      db->execute_batch("PRAGMA wal_checkpoint(TRUNCATE)");
    }
  }

  void call(const std::string& command, const std::string& args) {
    large_ ? void(large_->call(command, args)) : void(small_->call(command, args));
  }
  AppState& state() { return large_ ? large_->state() : small_->state(); }
  Catalog& catalog() { return state().catalog_write; }

  RootId root() const { return root_; }
  RootId other_root() const { return other_root_; }
  Path root_path() const { return files_.path() / "Bibliothek"; }
  Path other_root_path() const { return other_volume_.path() / "Fotos"; }
  /// Beside the roots, on the same volumes, and watched by none.
  Path plain_path() const { return files_.path() / "Daneben"; }
  Path other_plain_path() const { return other_volume_.path() / "Daneben"; }

  std::vector<AssetId> assets_in(RootId root, std::string_view rel_dir) {
    return catalog().lock()->query_values<AssetId>(
        "SELECT id FROM assets WHERE root_id = ?1 AND rel_dir = ?2 AND is_missing = 0 ORDER BY id", {root, rel_dir});
  }

  /// Waits until the watcher has catalogued the files that were put in the folder.
  void wait_for_assets(RootId root, std::string_view rel_dir, std::size_t count) {
    wait_until([&] { return assets_in(root, rel_dir).size() == count; });
  }

 private:
  RootId link(const Path& path) {
    grove::create_folders(path);
    const JsonValue request = json_object("path", path, "read_only", false, "xmp_mode", "off");
    const Root root =
        from_json<Root>(parse_json(large_ ? large_->call("add_root_folder", to_json(json_object("req", request)))
                                          : to_json(small_->call("add_root_folder", json_object("req", request)))));
    wait_until([&] { return !snapshot_scan_progress(state().scan).is_scanning; });
    return root.id;
  }

  TemporaryFolder files_;
  OtherVolume other_volume_;
  TestMounts mounts_;
  std::optional<LargeCatalogApp> large_;
  std::optional<TestApp> small_;
  RootId root_;
  RootId other_root_;
};

std::string move_request(const std::vector<AssetId>& ids, RootId root, std::string_view rel_dir) {
  return to_json(json_object("req", json_object("asset_ids", ids, "target_root_id", root, "target_rel_dir", rel_dir,
                                                "include_companions", false)));
}

/// Runs of `work` that take the photos from one place to the other and back, as the runs alternate.
std::function<void()> to_and_fro(const std::function<void(bool back)>& work) {
  return [work, runs = std::make_shared<int>(0)] { work((*runs)++ % 2 == 1); };
}

/// Moves the root's photos from one folder to the other, and back on the next run.
std::function<void()> moving_photos(PhotoRoots& library) {
  return to_and_fro([&library](bool back) {
    const std::vector<AssetId> ids = library.assets_in(library.root(), back ? "Ziel" : "Quelle");
    if (ids.size() != kPhotos) fail("moving: {} photos to move", ids.size());
    library.call("move_assets", move_request(ids, library.root(), back ? "Quelle" : "Ziel"));
  });
}

/// Leaves the photos where they were before an odd number of runs.
void move_back(PhotoRoots& library) {
  library.call("move_assets", move_request(library.assets_in(library.root(), "Ziel"), library.root(), "Quelle"));
}

void measure_moves(PhotoRoots& library) {
  const PlainFolder plain_from(library.plain_path() / "Quelle");
  const PlainFolder plain_to(library.plain_path() / "Ziel");
  make_photos(plain_from.path(), kPhotos);
  const auto move_plainly =
      to_and_fro([&](bool back) { back ? plain_to.move_all(plain_from) : plain_from.move_all(plain_to); });
  report_ratio("moving 1,000 photos between folders of a million-asset root / plain renames syncing both folders",
               kRuns, Timed{moving_photos(library)}, Timed{move_plainly}, 5);
  move_back(library);
  plain_to.move_all(plain_from);

  PhotoRoots small(false);
  report_ratio("moving 1,000 photos between folders of a million-asset root / of a thousand-asset root", kRuns,
               Timed{moving_photos(library)}, Timed{moving_photos(small)}, 1.5);
  move_back(library);
}

void measure_moves_across_volumes(PhotoRoots& library) {
  const PlainFolder plain_from(library.plain_path() / "Quelle");
  const PlainFolder plain_to(library.other_plain_path());

  const auto move_photos = to_and_fro([&](bool back) {
    const std::vector<AssetId> ids =
        back ? library.assets_in(library.other_root(), "") : library.assets_in(library.root(), "Quelle");
    if (ids.size() != kPhotos) fail("moving: {} photos to move", ids.size());
    library.call("move_assets",
                 back ? move_request(ids, library.root(), "Quelle") : move_request(ids, library.other_root(), ""));
  });
  const auto copy_plainly =
      to_and_fro([&](bool back) { back ? plain_to.copy_all(plain_from) : plain_from.copy_all(plain_to); });
  report_ratio("moving 1,000 photos between a million-asset root and another volume / plain synced copies and removals",
               kRuns, Timed{move_photos}, Timed{copy_plainly}, 5);
  const auto back = library.assets_in(library.other_root(), "");
  library.call("move_assets", move_request(back, library.root(), "Quelle"));
  plain_to.copy_all(plain_from);
}

void measure_renames(PhotoRoots& library) {
  const PlainFolder plain(library.plain_path() / "Quelle");
  const std::vector<AssetId> ids = library.assets_in(library.root(), "Quelle");
  const auto rename_photos = to_and_fro([&](bool back) {
    for (int number = 0; number < kPhotos; ++number) {
      const std::string name = (back ? "" : "Urlaub_") + photo_name(number);
      library.call("rename_asset", to_json(json_object("req", json_object("asset_id", ids.at(number), "new_file_name",
                                                                          name, "include_companions", false))));
    }
  });
  const auto rename_plainly = [&] { plain.rename_all("Urlaub_"); };
  report_ratio("renaming 1,000 photos in a million-asset root / plain renames syncing the folder", kRuns,
               Timed{rename_photos}, Timed{rename_plainly}, 5);
}

/// Each run deletes photos that the watcher has catalogued as they arrived.
void measure_deletions(PhotoRoots& library) {
  const PlainFolder plain(library.plain_path() / "Weg");
  const auto delete_photos = [&] {
    const std::vector<AssetId> ids = library.assets_in(library.root(), "Weg");
    const std::string request =
        to_json(json_object("req", json_object("asset_ids", ids, "permanent", true, "include_companions", false)));
    library.call("delete_assets", request);
  };
  const auto make_catalogued_photos = [&] {
    make_photos(library.root_path() / "Weg", kPhotos);
    library.wait_for_assets(library.root(), "Weg", kPhotos);
  };
  report_ratio("deleting 1,000 photos of a million-asset root / plain removals syncing the folder", kRuns,
               Timed{delete_photos, make_catalogued_photos},
               Timed{[&] { plain.remove_all(); }, [&] { make_photos(plain.path(), kPhotos); }}, 5);
}

}  // namespace
}  // namespace grove

int main() {
  return grove::run_as_main([] {
    grove::PhotoRoots library(true);
    grove::measure_moves(library);
    grove::measure_moves_across_volumes(library);
    grove::measure_renames(library);
    grove::measure_deletions(library);
  });
}
