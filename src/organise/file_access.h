#pragma once

#include <span>
#include <stop_token>

#include "base/events.h"
#include "db/assets.h"
#include "platform/files.h"
#include "platform/mounts.h"
#include "volumes/root_guard.h"

// What moving, renaming and deleting ask before they touch a file.

namespace grove {

/// What a file operation needs. It locks `catalog` for its statements, and never while it waits for a disk.
struct FileContext {
  Catalog& catalog;
  const MountTable& mounts;
  /// Hears `library-updated` whenever something has changed, also when the operation then fails.
  EventSink& events;
  /// A long operation ends between two files when this is set, and answers what it has done.
  std::stop_token closing;
};

/// What the catalog knows of a file's content.
struct CataloguedContent {
  std::int64_t size = 0;
  Epoch modified = 0;
  std::string partial_hash;
  /// The file's device and inode; none where the catalog does not know them yet.
  std::optional<FileIdentity> identity;
};

struct WritableAsset {
  Asset asset;
  /// Where the file really lies, which is the path that was checked. None when it is gone or its volume is away, and
  /// when it may not be touched.
  std::optional<Path> file;
  /// The same file as it was checked, for the actions that go through its folder.
  std::optional<CheckedFile> checked;
  /// Why a file that is there may not be touched.
  std::optional<std::string> refusal;
  CataloguedContent catalogued;
};

/// Fails if the normalised path lies in any read-only root, be it reached through a link or through another root.
void ensure_path_writable(Catalog& catalog, const Path& path);

/// The asset as it is at this moment; none for an unknown id. Fails if its root may not be changed. Its file is checked
/// to lie inside its root, where another program may have put a link since the scan, and to be the file that the
/// catalog knows, where it knows its identity: a program that saves by writing a new file and renaming it over the old
/// one leaves another file under the name, of the same size and time.
std::optional<WritableAsset> look_up_writable_asset(const FileContext& context, AssetId id);

/// The asset's checked file. Fails with its refusal, or with `unreachable` where it has no file.
const Path& reachable_file(const WritableAsset& found, std::string_view unreachable);

/// The asset's checked file, as `reachable_file`.
const CheckedFile& reachable_checked_file(const WritableAsset& found, std::string_view unreachable);

/// Fails unless the file is still the one that the catalog describes, by its identity where known, size, modification
/// time and partial hash: another program may have written a new photo under its name. Ask it before a file is
/// destroyed.
void ensure_catalogued_file(const CheckedFile& file, const CataloguedContent& known);

/// Fails if that holds for any of the assets, so that a command can refuse before it has changed anything.
void ensure_assets_writable(Catalog& catalog, std::span<const AssetId> ids);

}  // namespace grove
