/*
 * Fills a buffer from the kernel and writes it as hexadecimal.
 */
#include "platform/random.h"

#include <sys/random.h>

#include "base/text.h"
#include "platform/descriptor.h"

namespace grove {

std::string random_hex(std::size_t bytes) {
  std::vector<std::uint8_t> random(bytes);
  for (std::size_t filled = 0; filled < bytes;) {
    // A call may give fewer bytes than asked for.
    filled += system_call([&] { return ::getrandom(random.data() + filled, bytes - filled, 0); });
  }
  return to_hex(random);
}

}  // namespace grove
