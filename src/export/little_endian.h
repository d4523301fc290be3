#pragma once

#include <concepts>
#include <string>

namespace grove {

/// The numbers one after another, each as wide as its type, the lowest byte first.
template <std::unsigned_integral... Numbers>
std::string little_endian(Numbers... numbers) {
  std::string bytes;
  const auto append = [&](auto number) {
    for (std::size_t i = 0; i < sizeof(number); ++i) bytes += static_cast<char>(number >> (8 * i));
  };
  (append(numbers), ...);
  return bytes;
}

}  // namespace grove
