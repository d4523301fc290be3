#pragma once

#include <cstddef>
#include <span>

namespace grove {

/// Cuts `items` between neighbours that are not `linked`, and visits the pieces of at least `min_length`.
template <class Item>
void for_each_run(std::span<Item> items, std::size_t min_length, const auto& linked, const auto& visit) {
  for (std::size_t start = 0, end = 1; start < items.size(); start = end++) {
    while (end < items.size() && linked(items[end - 1], items[end])) ++end;
    if (end - start >= min_length) visit(items.subspan(start, end - start));
  }
}

}  // namespace grove
