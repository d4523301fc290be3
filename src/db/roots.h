#pragma once

#include "base/json.h"
#include "base/time.h"
#include "db/connection.h"

namespace grove {

/// One place where a root's content lies.
struct Mirror {
  MirrorId id;
  RootId root_id;
  std::string volume_uuid;
  std::string volume_label;
  Path abs_path;
  std::string rel_path;
  bool is_online = false;
  bool is_primary = false;
  /// Whether the root is served from here.
  bool is_active = false;
};
JSON_RECORD(Mirror, id, root_id, volume_uuid, volume_label, abs_path, rel_path, is_online, is_primary, is_active);

/// A linked folder, at the location from which it is served now.
struct Root {
  RootId id;
  std::string volume_uuid;
  std::string volume_label;
  bool is_online = false;
  Path abs_path;
  /// Below the volume's mount path.
  std::string rel_path;
  std::string display_name;
  bool read_only = false;
  std::string xmp_mode;
  std::vector<std::string> exclude_patterns;
  /// Neither missing nor archived.
  std::int64_t asset_count = 0;
  std::optional<Epoch> last_scanned_at;
  std::vector<Mirror> mirrors;
};
JSON_RECORD(Root, id, volume_uuid, volume_label, is_online, abs_path, rel_path, display_name, read_only, xmp_mode,
            exclude_patterns, asset_count, last_scanned_at, mirrors);

/// All roots, by name, with their mirrors.
std::vector<Root> list_root_folders(CatalogConnection& db);

std::optional<Root> get_root_folder(CatalogConnection& db, RootId id);

/// The same with an `asset_count` of 0, for work that needs the root and not its count, which takes some 100 ms in a
/// root of a million assets.
std::optional<Root> get_uncounted_root_folder(CatalogConnection& db, RootId id);

/// Every folder that holds a root's content: where each root is served from now, and each of its mirrors.
std::vector<Path> list_root_locations(CatalogConnection& db);

/// Where a root lies, and no more: unlike a `Root`, it costs nothing to read however large the root is.
struct RootLocation {
  std::string display_name;
  Path abs_path;
};

/// The roots that nothing may be written into, by name. Unlike other lists it fails rather than skip a row.
std::vector<RootLocation> list_read_only_roots(CatalogConnection& db);

}  // namespace grove
