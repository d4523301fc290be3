/*
 * Turns folder paths into catalog roots and mirrors: a path is checked to be a folder, resolved to
 * a volume with a relative path, and then stored. The single and mirror calls let a failure reach
 * the caller, while the batch call turns it into a text and goes on with the next path.
 */
#include "volumes/root_linking.h"

#include "base/text.h"
#include "platform/files.h"
#include "volumes/root_folders.h"

namespace grove {
namespace {

void ensure_folder_exists(const std::string& path) {
  if (!is_folder(path)) fail("Verzeichnis existiert nicht: {}", path);
}

// Takes the last part that is neither empty nor ".", so "/mnt/Photos/./" gives "Photos". With no
// such part, as for "/", or with ".." as the last, the whole path serves as the name.
std::string display_name_of(const std::string& path) {
  auto names = split(path, "/");
  std::erase_if(names, [](std::string_view name) { return name.empty() || name == "."; });
  return names.empty() || names.back() == ".." ? path : std::string(names.back());
}

Root link_one_of_many(Catalog& catalog, const MountTable& mounts, const std::string& path,
                      const RootSettings& settings) {
  ensure_folder_exists(path);
  // A batch keeps just the text of a failure, so the prefix must tell which folder it belongs to.
  // The check above already names the path itself.
  const VolumeLocation location = with_prefix(path + ": ", [&] { return resolve_folder_volume(mounts, path); });
  const std::string name = display_name_of(path);
  return with_prefix(name + ": ", [&] { return link_root_location(*catalog.lock(), location, name, settings); });
}

}  // namespace

Root add_root_folder(Catalog& catalog, const MountTable& mounts, const AddRootRequest& request) {
  ensure_folder_exists(request.path);
  const VolumeLocation location = resolve_folder_volume(mounts, request.path);
  return link_root_location(*catalog.lock(), location, display_name_of(request.path),
                            {request.read_only, request.xmp_mode, request.exclude_patterns});
}

AddRootsBatchResult add_root_folders_batch(Catalog& catalog, const MountTable& mounts,
                                           const AddRootsBatchRequest& request) {
  const RootSettings settings{request.read_only, request.xmp_mode, request.exclude_patterns};
  AddRootsBatchResult result;
  for (const std::string& entry : request.paths) {
    const std::string path(trim(entry));
    if (path.empty()) continue;
    // Caught per entry, so one bad folder does not keep the later ones from being tried.
    try {
      result.added.push_back(link_one_of_many(catalog, mounts, path, settings));
    } catch (const Failure& failure) {
      result.errors.emplace_back(failure.what());
    }
  }
  return result;
}

Root add_root_mirror(Catalog& catalog, const MountTable& mounts, RootId root, const std::string& path) {
  ensure_folder_exists(path);
  return insert_root_mirror(catalog, root, resolve_folder_volume(mounts, path));
}

}  // namespace grove
