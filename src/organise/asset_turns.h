#pragma once

#include <condition_variable>
#include <mutex>
#include <unordered_set>

#include "base/ids.h"

namespace grove {

/// Lets one thing at a time change the files of an asset: a sidecar that is written beside a file while it moves would
/// stay behind, since the companions that follow a file are listed when it sets off. Any thread.
class AssetTurns {
 public:
  /// Holds an asset's turn for as long as it lives.
  class [[nodiscard]] Turn {
   public:
    Turn(AssetTurns& turns, AssetId asset);
    Turn(const Turn&) = delete;
    ~Turn();

   private:
    AssetTurns& turns_;
    AssetId asset_;
  };

 private:
  std::mutex mutex_;
  std::condition_variable freed_;
  std::unordered_set<std::int64_t> taken_;
};

/// The turns of this program's assets.
AssetTurns& asset_turns();

}  // namespace grove
