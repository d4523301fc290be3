#include "media/heif_items.h"

#include <algorithm>

namespace grove {
namespace {

/// Each entry of a table costs a read, and a hostile file can declare any number of them.
constexpr std::uint64_t kMaxEntries = 100'000;

}  // namespace

FileRange content_of(const std::vector<Box>& boxes, std::string_view type) {
  const auto found = std::ranges::find(boxes, type, &Box::type);
  if (found == boxes.end()) fail("Box {} fehlt", type);
  return found->content;
}

std::vector<Box> read_heif_meta(const FileRange& file) {
  return read_boxes(BoxFields(content_of(read_boxes(file), "meta")).rest());
}

std::vector<HeifItem> read_heif_items(const std::vector<Box>& meta) {
  BoxFields list(content_of(meta, "iinf"));
  list.skip(list.version() == 0 ? 2 : 4);
  std::vector<HeifItem> items;
  for (const Box& box : read_boxes(list.rest())) {
    // An entry that we cannot read hides none of the others.
    const FileRange& entry = box.content;
    const std::size_t id_width = entry.holds(0, 1) && entry.number(0, 1) >= 3 ? 4 : 2;
    const std::uint64_t type_at = 4 + id_width + 2;
    constexpr std::size_t kTypeBytes = 4;
    if (entry.holds(type_at, kTypeBytes))
      items.push_back({entry.number(4, id_width), entry.bytes(type_at, kTypeBytes)});
  }
  return items;
}

namespace {

/// Where the first extent of an item lies, as the location table gives it.
struct Extent {
  std::uint64_t id = 0;
  bool lies_in_meta = false;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

/// Calls `visit` with each item that has an extent, in the table's order, until it returns true.
template <class Visit>
void visit_extents(const std::vector<Box>& meta, Visit&& visit) {
  BoxFields table(content_of(meta, "iloc"));
  const std::uint64_t widths = table.take(2);
  const std::size_t offset_width = widths >> 12;
  const std::size_t length_width = widths >> 8 & 0xF;
  const std::size_t base_width = widths >> 4 & 0xF;
  const std::size_t index_width = table.version() > 0 ? widths & 0xF : 0;
  const std::size_t id_width = table.version() < 2 ? 2 : 4;

  const std::uint64_t count = std::min(table.take(id_width), kMaxEntries);
  for (std::uint64_t i = 0; i < count; ++i) {
    Extent extent{.id = table.take(id_width)};
    extent.lies_in_meta = table.version() > 0 && (table.take(2) & 0xF) == 1;
    table.skip(2);
    const std::uint64_t base = table.take(base_width);
    const std::uint64_t extents = table.take(2);
    if (extents == 0) continue;
    BoxFields first = table;
    first.skip(index_width);
    extent.offset = base + first.take(offset_width);
    extent.length = first.take(length_width);
    // An offset beyond any file.
    const bool wraps = extent.offset < base;
    if (!wraps && visit(extent)) return;
    table.skip(extents * (index_width + offset_width + length_width));
  }
}

/// Fails where the extent does not lie within the file.
FileRange range_of(const FileRange& file, const std::vector<Box>& meta, const Extent& extent) {
  const FileRange item = (extent.lies_in_meta ? content_of(meta, "idat") : file).from(extent.offset);
  return extent.length == 0 ? item : item.part(0, extent.length);
}

bool lies_within(const FileRange& file, const std::vector<Box>& meta, const Extent& extent) {
  const auto idat = std::ranges::find(meta, "idat", &Box::type);
  if (extent.lies_in_meta && idat == meta.end()) return false;
  const FileRange& source = extent.lies_in_meta ? idat->content : file;
  return source.holds(extent.offset, extent.length);
}

}  // namespace

std::optional<FileRange> locate_heif_item(const FileRange& file, const std::vector<Box>& meta, std::uint64_t wanted) {
  std::optional<FileRange> found;
  visit_extents(meta, [&](const Extent& extent) {
    if (extent.id == wanted) found = range_of(file, meta, extent);
    return found.has_value();
  });
  return found;
}

std::map<std::uint64_t, FileRange> locate_heif_items(const FileRange& file, const std::vector<Box>& meta) {
  std::map<std::uint64_t, FileRange> items;
  visit_extents(meta, [&](const Extent& extent) {
    // The library reads only the items that it decodes, so one that lies outside the file harms no other.
    if (lies_within(file, meta, extent)) items.emplace(extent.id, range_of(file, meta, extent));
    return false;
  });
  return items;
}

}  // namespace grove
