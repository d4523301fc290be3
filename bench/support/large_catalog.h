#pragma once

#include <string_view>

#include "base/ids.h"
#include "platform/paths.h"

namespace grove {

/// A made-up library without files: 25 years in 2,500 folders below four roots, a tenth of it videos, an eighth in
/// stacks, a third with a position; with tags, albums, faces, ratings, and a few archived and missing assets.
struct LargeCatalog {
  static constexpr int kAssets = 1'000'000;

  // Each of these has about 1,000 assets.
  static constexpr RootId kFolderRoot{2};
  static constexpr std::string_view kFolder = "Reisen/Lissabon";
  static constexpr std::string_view kWord = "Lissabon";
  static constexpr AlbumId kAlbum{7};
  static constexpr TagId kTag{57};
  static constexpr PersonId kPerson{7};
  /// Begins the name of every file but those of the third root.
  static constexpr std::string_view kEveryName = "IMG";
  /// Begins the names of the files of the third root, 160,000 of them, which are 10,000 terms of the search index.
  static constexpr std::string_view kManyTermsWord = "DSC0";
  /// In every camera's name, and longer than the prefixes that the search index holds whole.
  static constexpr std::string_view kEveryCamera = "Modell";
  /// The camera's make of the assets of the first roots, 800,000 of them: the newest lies 200,000 ids below the top.
  static constexpr std::string_view kOlderCamera = "Canon";
  /// In the names of a quarter of the folders.
  static constexpr std::string_view kUmlautWord = "München";
  /// In the names of one year's folders, 40,000 assets that lie far down the capture times.
  static constexpr std::string_view kFolderYear = "2019";
  /// In every tag's path and in the format of the old videos.
  static constexpr std::string_view kOneLetter = "a";

  /// Puts a copy at `catalog_path`, the caller's to change. The original is generated on first use and kept in the
  /// system's temporary folder.
  static void copy_to(const Path& catalog_path);
};

}  // namespace grove
