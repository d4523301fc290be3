#pragma once

#include <deque>
#include <functional>
#include <set>
#include <span>
#include <stop_token>
#include <unordered_set>

#include "base/guarded.h"
#include "base/jobs.h"
#include "db/connection.h"
#include "platform/files.h"
#include "platform/mounts.h"

// Keeps the catalog and the XMP sidecars in step, as far as a root's `xmp_mode` allows. Call these from any thread,
// without holding the catalog's lock: they take it for their statements and never while they wait for a disk.

namespace grove {

/// The folders whose abandoned temporary sidecar files are gone, by their device and inode.
using SweptFolders = std::set<FileIdentity>;

/// Writes the rating, label and tags that the catalog now holds into the asset's sidecar, and answers its path. None
/// unless the asset is online, in a "read_write" root and inside no read-only one, and its file is the one the catalog
/// knows, reached through no link. A sidecar that the import would refuse keeps its bytes, unless the catalog holds
/// all of its tags, and the call fails with the reason. With `swept`, the photo's folder first loses the temporary
/// files that a killed write left, unless it is among them already; it is then added. It waits for the asset's turn.
std::optional<Path> write_asset_sidecar(Catalog& catalog, const MountTable& mounts, AssetId id,
                                        SweptFolders* swept = nullptr);

/// Writes the sidecars of changed assets on a job thread of its own, so that the command that changed them answers
/// before any disk is touched: a sidecar may hold hundreds of thousands of keywords, or lie on a slow share. An asset
/// that changes again before its turn is written once, with what the catalog holds by then. Closing the program waits
/// until every asset that was handed over is written. Until then the catalog keeps the asset waiting, so that a run
/// that ends first leaves it to the next; so does a volume that is away, a read-only root or a failed write. Any
/// thread.
class SidecarWriteBack {
 public:
  SidecarWriteBack(Catalog& catalog, const MountTable& mounts, JobThreads& jobs)
      : catalog_(catalog), mounts_(mounts), jobs_(jobs) {}

  /// Makes a change to the rating, label or tags of these assets, in one transaction with their place among the
  /// waiting, then has their sidecars written. The change stands, whatever becomes of their sidecars.
  void write_after(std::span<const AssetId> ids, const std::function<void(CatalogConnection&)>& change);

  /// Has the sidecars written that wait: those an earlier run left, and those of a volume that is back. For start-up
  /// and a change of the volumes, once interrupted moves are finished. The folder of each loses the temporary files
  /// that a run killed while it wrote there left behind.
  void take_up_waiting();

 private:
  struct Queue {
    std::deque<AssetId> waiting;
    std::unordered_set<AssetId> waiting_ids;
    bool writing = false;
  };

  void write_later(std::span<const AssetId> ids);
  void write_waiting();
  void write_one(AssetId id);

  Catalog& catalog_;
  const MountTable& mounts_;
  JobThreads& jobs_;
  Guarded<Queue> queue_;
  /// Only the one thread that writes uses it.
  SweptFolders swept_;
};

/// Adds what the sidecars of a root's present assets say to the catalog and answers how many were applied. It takes
/// nothing away. Each sidecar is read through its photo's folder as the root's folder held open reaches it, beside
/// the file that the catalog knows. It reads every sidecar first, and passes over one that cannot be read, is a link,
/// is larger than the sidecar format allows or names more than a few thousand tags. Then it stores them in short
/// transactions, each of whole sidecars, so that other changes to the catalog wait only for one; a failing one ends
/// the import and leaves those before it. 0 for a root that is offline or has its sidecars "off", and after a stop
/// while reading; a stop while storing answers how many were stored.
std::size_t import_xmp_sidecars(Catalog& catalog, const MountTable& mounts, RootId id,
                                const std::stop_token& stop = {});

}  // namespace grove
