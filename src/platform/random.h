#pragma once

#include <cstddef>
#include <string>

namespace grove {

/// `bytes` bytes from the system's source of secrets, as twice as many lower-case hexadecimal digits. Any thread.
std::string random_hex(std::size_t bytes);

}  // namespace grove
