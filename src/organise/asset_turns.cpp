/*
 * Makes a thread wait until no other turn holds the same asset id.
 */
#include "organise/asset_turns.h"

namespace grove {

AssetTurns::Turn::Turn(AssetTurns& turns, AssetId asset) : turns_(turns), asset_(asset) {
  std::unique_lock lock(turns_.mutex_);
  turns_.freed_.wait(lock, [&] { return !turns_.taken_.contains(asset_.value); });
  turns_.taken_.insert(asset_.value);
}

AssetTurns::Turn::~Turn() {
  {
    const std::lock_guard lock(turns_.mutex_);
    turns_.taken_.erase(asset_.value);
  }
  // Waiters for all assets share one condition, so waking just one could pick a thread whose asset
  // is still taken.
  turns_.freed_.notify_all();
}

AssetTurns& asset_turns() {
  static AssetTurns turns;
  return turns;
}

}  // namespace grove
