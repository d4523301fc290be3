#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "media/boxes.h"

namespace grove {

/// Reads the fields of a box one after the other.
class BoxFields {
 public:
  /// Takes the version and the flags, with which all boxes of interest begin.
  explicit BoxFields(const FileRange& content) : rest_(content), version_(take(4) >> 24) {}

  std::uint64_t version() const { return version_; }
  const FileRange& rest() const { return rest_; }

  std::uint64_t take(std::size_t width) {
    const std::uint64_t value = rest_.number(0, width);
    skip(width);
    return value;
  }

  void skip(std::uint64_t count) { rest_ = rest_.from(count); }

 private:
  FileRange rest_;
  std::uint64_t version_;
};

/// The content of the first box of `type`. Fails if there is none.
FileRange content_of(const std::vector<Box>& boxes, std::string_view type);

/// The boxes inside the `meta` box of a HEIF file, which describe its items.
std::vector<Box> read_heif_meta(const FileRange& file);

struct HeifItem {
  std::uint64_t id = 0;
  /// Such as "hvc1", "grid" or "Exif".
  std::string type;
};

/// The items that the item table lists.
std::vector<HeifItem> read_heif_items(const std::vector<Box>& meta);

/// The first extent of an item, which is all of it for the items that we read ourselves.
std::optional<FileRange> locate_heif_item(const FileRange& file, const std::vector<Box>& meta, std::uint64_t wanted);

/// The first extent of each item that has one, by its id: `locate_heif_item` for all of them at once.
std::map<std::uint64_t, FileRange> locate_heif_items(const FileRange& file, const std::vector<Box>& meta);

}  // namespace grove
