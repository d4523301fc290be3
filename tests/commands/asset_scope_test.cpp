/*
 * Checks which requested paths the scope lets through, and that check answers with the path after
 * links are resolved, or with nothing. The fixture's scope shares the test catalog, so roots
 * linked or moved later must take effect without building a new scope.
 */
#include "commands/asset_scope.h"

#include "support/test_catalog.h"
#include "support/testing.h"
#include "volumes/root_folders.h"
#include "volumes/volume_sync.h"

namespace grove {
namespace {

class AssetScopes : public testing::Test, public TestCatalog {
 protected:
  // The volume lies in a folder of its own name, so volume("disk") is found at folder / "disk".
  VolumeInfo volume(const std::string& name) { return {name, name, folder / name}; }

  AssetScope scope{catalog, folder / "data", folder / "data/cache"};
  const Path home = folder / "home";
  const Path secret = make_file(home / ".ssh/id_ed25519", "key");
};

TEST_F(AssetScopes, AdmitsRootsMirrorsTheCacheAndChosenFilesAndNothingElse) {
  const Root root = link_root_location(db, {volume("disk"), "Fotos"}, "Fotos", {});
  insert_root_mirror(catalog, root.id, {volume("backup"), "Fotos"});
  const Path photo = make_file(folder / "disk/Fotos/beach.jpg");
  const Path copy = make_file(folder / "backup/Fotos/beach.jpg");
  const Path thumbnail = make_file(folder / "data/cache/thumbs_256/01/00/1.jpg");
  const Path music = make_file(home / "Music/song.mp3");
  const Path album = make_file(home / "Albums/1999/track.ogg");
  // Both links lie inside the root, but only the one that also leads into it may be followed.
  std::filesystem::create_symlink(secret, folder / "disk/Fotos/key.jpg");
  std::filesystem::create_symlink(photo, folder / "disk/Fotos/again.jpg");
  scope.add_chosen_file(music);
  scope.add_chosen_folder(home / "Albums");
  make_file(home / "Albums/notes.txt");

  // The place decides, not whether the file exists: missing.jpg is admitted. Folder names must
  // match whole, so Fotos2 is not taken for Fotos, and a relative path is refused even if it names
  // a root's photo.
  const std::pair<Path, std::optional<Path>> cases[] = {
      {photo, photo},
      {copy, copy},
      {thumbnail, thumbnail},
      {music, music},
      {folder / "disk/Fotos/again.jpg", photo},
      {folder / "disk/Fotos/missing.jpg", folder / "disk/Fotos/missing.jpg"},
      {folder / "disk/Fotos/key.jpg", std::nullopt},
      {folder / "disk/Fotos/../../home/.ssh/id_ed25519", std::nullopt},
      {secret, std::nullopt},
      {album, album},
      {home / "Music/other.mp3", std::nullopt},
      {home / "Albums/notes.txt", std::nullopt},
      {folder / "data/catalog.sqlite", std::nullopt},
      {folder / "disk/Fotos2/x.jpg", std::nullopt},
      {"/proc/self/environ", std::nullopt},
      {"disk/Fotos/beach.jpg", std::nullopt},
  };
  for (const auto& [requested, answer] : cases) EXPECT_EQ(scope.check(requested), answer) << requested;
}

TEST_F(AssetScopes, FollowsRootsThatAreLinkedOrMovedWhileThePageRuns) {
  const Path photo = make_file(folder / "disk/Fotos/beach.jpg");
  // Asks once before the root exists, so that a remembered refusal would show up in the next
  // check.
  EXPECT_EQ(scope.check(photo), std::nullopt);

  link_root_location(db, {volume("disk"), "Fotos"}, "Fotos", {});
  EXPECT_EQ(scope.check(photo), photo);

  const Path moved = make_file(folder / "elsewhere/Fotos/beach.jpg");
  // The volume keeps its name but lies elsewhere, so the root's files must be admitted at the new
  // place.
  sync_volumes(catalog, {{"disk", "disk", folder / "elsewhere"}});
  EXPECT_EQ(scope.check(moved), moved);
}

TEST_F(AssetScopes, KeepsTheDataFolderClosedWhereARootHoldsIt) {
  // The empty path makes the whole volume the root, which puts the data folder inside it.
  link_root_location(db, {volume("home"), ""}, "Home", {});
  make_file(folder / "home/data/settings.json");
  AssetScope inside{catalog, home / "data", home / "data/cache"};
  const Path preview = make_file(home / "data/cache/previews_1600/01/00/1.jpg");

  EXPECT_EQ(inside.check(preview), preview);
  EXPECT_EQ(inside.check(home / "data/settings.json"), std::nullopt);
  // The first test refuses this same key; here it lies within a root, and only the data folder is
  // kept back.
  EXPECT_EQ(inside.check(secret), secret);
}

}  // namespace
}  // namespace grove
