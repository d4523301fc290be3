#pragma once

#include <fmt/core.h>

#include <compare>
#include <cstdint>
#include <functional>
#include <string>

namespace grove {

/// The id of a catalog row. Ids of different tables do not convert into each other.
template <class Table>
struct Id {
  constexpr Id() = default;
  constexpr explicit Id(std::int64_t number) : value(number) {}
  auto operator<=>(const Id&) const = default;

  std::int64_t value = 0;
};

template <class T>
inline constexpr bool kIsId = false;
template <class Table>
inline constexpr bool kIsId<Id<Table>> = true;

using AlbumId = Id<struct AlbumsTable>;
using ArchiveFolderId = Id<struct ArchiveFoldersTable>;
using AssetId = Id<struct AssetsTable>;
using FaceId = Id<struct FacesTable>;
using MirrorId = Id<struct MirrorsTable>;
using PersonId = Id<struct PersonsTable>;
using RootId = Id<struct RootsTable>;
using StackId = Id<struct StacksTable>;
using TagId = Id<struct TagsTable>;

}  // namespace grove

template <class Table>
struct std::hash<grove::Id<Table>> {
  std::size_t operator()(grove::Id<Table> id) const noexcept { return std::hash<std::int64_t>{}(id.value); }
};

template <class Table>
struct fmt::formatter<grove::Id<Table>> {
  constexpr auto parse(format_parse_context& context) { return context.begin(); }
  auto format(grove::Id<Table> id, format_context& context) const {
    // Not `fmt::format_to`: Clang 19 mangles its name differently from the compiler that built the library.
    auto out = context.out();
    for (const char digit : std::to_string(id.value)) *out++ = digit;
    return out;
  }
};
