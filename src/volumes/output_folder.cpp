#include "volumes/output_folder.h"

#include "db/roots.h"

namespace grove {

Path check_output_dir(std::string_view folder, const Path& data_folder, Catalog& catalog) {
  if (folder.empty() || folder.find('\0') != std::string_view::npos) fail("Kein gültiger Zielpfad angegeben.");

  Path target = normalize_path(folder);
  if (is_path_inside(target, normalize_path(data_folder)))
    fail("Speichern im Anwendungsdaten-Ordner ist nicht erlaubt.");

  const std::vector<RootLocation> roots = list_read_only_roots(*catalog.lock());
  for (const RootLocation& root : roots) {
    if (is_path_inside(target, normalize_path(root.abs_path)))
      fail("Zielordner liegt in einem schreibgeschützten Archiv ('{}').", root.display_name);
  }
  return target;
}

}  // namespace grove
