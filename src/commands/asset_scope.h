#pragma once

#include <optional>
#include <set>
#include <vector>

#include "base/guarded.h"
#include "db/connection.h"

namespace grove {

/// What the page may read from the disk: the files inside linked roots and their mirrors, those of the preview cache,
/// and what the user chose in a dialog of this run. Nothing else of the data folder, even where a root holds it. Any
/// thread.
class AssetScope {
 public:
  AssetScope(Catalog& catalog, const Path& data_folder, const Path& cache_folder);

  /// Lets the page read a file that the user has chosen for it, such as a slideshow's music. Of a folder, only the
  /// music below it.
  void add_chosen_file(const Path& file);
  void add_chosen_folder(const Path& folder);

  /// The real location of `path`, links followed, if that lies inside the scope. A missing file is answered where it
  /// would lie, so that the page learns nothing of what exists outside.
  std::optional<Path> check(const Path& path);

 private:
  struct Chosen {
    std::set<Path> files;
    std::vector<Path> folders;
  };

  bool admits(const Path& real) const;
  bool was_chosen(const Path& real) const;
  void reload_root_folders();

  Catalog& catalog_;
  const Path data_folder_;
  const Path cache_folder_;
  Guarded<std::vector<Path>> root_folders_;
  Guarded<Chosen> chosen_;
};

}  // namespace grove
