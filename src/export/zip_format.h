#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/time.h"

// The records of a ZIP archive as PKWARE's APPNOTE lays them out, with ZIP64 only where it is needed.

namespace grove {

struct ZipEntryOptions {
  bool deflated = false;
  /// The entry has ZIP64 sizes. Room for them must be made before its data is written.
  bool large_file = false;
  std::uint16_t dos_date = 0;
  std::uint16_t dos_time = 0;
};

/// Types that are compressed already are stored. The time is the capture time in UTC, or the start of 1980 where a ZIP
/// archive cannot hold that.
ZipEntryOptions zip_entry_options(std::string_view extension, Epoch taken_at, std::uint64_t size);

struct ZipEntry {
  std::string name;
  ZipEntryOptions options;
  /// Where its local header lies.
  std::uint64_t offset = 0;
  std::uint32_t crc = 0;
  std::uint64_t size = 0;
  std::uint64_t compressed_size = 0;
};

/// What stands before an entry's data. Its length does not depend on the sizes. Fails when they do not fit the options.
std::string zip_local_header(const ZipEntry& entry);

/// An entry's record in the central directory.
std::string zip_directory_record(const ZipEntry& entry);

/// What follows the central directory, which has `entries` records in `size` bytes from `offset` on.
std::string zip_end_records(std::uint64_t entries, std::uint64_t offset, std::uint64_t size);

}  // namespace grove
