/*
 * Tells templates at compile time whether a type is a `std::optional`.
 */
#pragma once

#include <optional>

namespace grove {

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

}  // namespace grove
