#pragma once

#include "base/json.h"
#include "db/connection.h"

namespace grove {

/// Where a statement starts to look for assets, from the way that promises the fewest rows to the one that reads all.
/// We choose, because the planner's averages cannot tell that nearly every asset has `is_archived = 0`.
enum class AccessPath {
  /// A piece of the form `a.id IN (…)`.
  listed_ids,
  folder,
  archive_folder,
  crops,
  color_label,
  pick_flag,
  favorites,
  small_roots,
  rating,
  /// Newest first without sorting, and without the table as long as the pieces ask only for the columns it holds.
  newest_first,
};

/// A condition on the present rows of `assets a`, put together piece by piece. Values travel only as parameters.
class AssetCondition {
 public:
  /// Each `{}` in `piece`, or `{0}`, `{1}` and so on, becomes the parameter of that value.
  void add(std::string_view piece, const SqlParameters& values = {});

  /// The same for a piece about `media_meta m`.
  void add_on_metadata(std::string_view piece, const SqlParameters& values = {});

  /// Says that the pieces allow this path. The most promising one is taken.
  void allow(AccessPath path) { path_ = std::min(path_, path); }
  AccessPath path() const { return path_; }

  /// One root if it is given, else those of the list, else all.
  void add_roots(std::optional<RootId> root_id, const std::optional<std::vector<RootId>>& root_ids);

  /// "image", "video" or "legacy_video"; anything else allows all.
  void add_media_type(const std::optional<std::string>& media_type);

  /// "FROM … WHERE …", by the chosen path or by the index named.
  std::string from_where() const;
  std::string from_where(std::string_view index) const;

  /// The same for the assets whose ids lie in the ranges `[first, last]` of a JSON array, a parameter after the
  /// others, through the index that holds their capture times.
  std::string from_ranges_where() const;

  const SqlParameters& parameters() const { return parameters_; }

 private:
  std::string pieces_ = "a.is_missing = 0";
  SqlParameters parameters_;
  AccessPath path_ = AccessPath::newest_first;
  bool needs_metadata_ = false;
};

inline constexpr std::string_view kNewestFirst = "ORDER BY a.taken_at_epoch DESC, a.id DESC";

}  // namespace grove
