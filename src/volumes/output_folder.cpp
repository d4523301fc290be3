/*
 * Vets a folder or file name that the user chose, then opens the vetted folder for writing. A path
 * passes through normalisation first, and the checks and the answer use only that result. Callers
 * check first and open afterwards, with the path that the check returned.
 */
#include "volumes/output_folder.h"

#include "platform/pending_file.h"
#include "volumes/read_only_roots.h"

namespace grove {

Path check_output_dir(std::string_view folder, const Path& data_folder, Catalog& catalog) {
  if (folder.empty() || folder.find('\0') != std::string_view::npos) fail("Kein gültiger Zielpfad angegeben.");

  Path target = normalize_path(folder);
  if (is_path_inside(target, normalize_path(data_folder)))
    fail("Speichern im Anwendungsdaten-Ordner ist nicht erlaubt.");

  // The lock is a temporary that ends with this statement, so it is released before the next one
  // normalises the roots on disk.
  std::vector<RootLocation> locations = list_read_only_roots(*catalog.lock());
  const ReadOnlyRoots read_only_roots(std::move(locations));
  if (const RootLocation* root = read_only_roots.holding(target))
    fail("Zielordner liegt in einem schreibgeschützten Archiv ('{}').", root->display_name);
  return target;
}

Path check_output_file(std::string_view file, const Path& data_folder, Catalog& catalog) {
  Path target = check_output_dir(file, data_folder, catalog);
  if (is_own_output_name(target.filename().native()))
    fail("Dieser Dateiname ist den unfertigen Dateien des Programms vorbehalten.");
  return target;
}

OpenFolder open_output_folder(const Path& checked) {
  // The check resolved every link of the chosen path, so one found here now is not the folder that was checked.
  return OpenFolder::open("/").reach_creating(checked.relative_path());
}

}  // namespace grove
