/*
 * Builds the byte records of a ZIP archive and decides where ZIP64 is needed. `zip_entry_options`
 * fixes the method, time and size format before an entry's data is written, and the header and
 * directory functions follow these options. Values too large for a narrow field are replaced by a
 * marker there and stand in full in a ZIP64 record. Nothing here writes to a file or keeps state
 * between calls.
 */
#include "export/zip_format.h"

#include <algorithm>
#include <cerrno>
#include <set>

#include "base/failure.h"
#include "base/text.h"
#include "export/little_endian.h"

namespace grove {
namespace {

/// Well below 4 GiB, since deflating can make data larger.
constexpr std::uint64_t kLargeFileSize = 3'500'000'000;

constexpr int kFirstDosYear = 1980;
// The year has seven bits in a DOS date: 1980 + 127 = 2107.
constexpr int kLastDosYear = 2107;

// `little_endian` writes each number as wide as its type, so the types of these constants are part
// of the format. A wider one would shift all that follows it.
constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kDirectoryRecordSignature = 0x02014b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;

constexpr std::uint16_t kPlainVersion = 20;
constexpr std::uint16_t kZip64Version = 45;
// The high byte says that the attributes are those of Unix, which gives `kRegularFileAttributes`
// its meaning.
constexpr std::uint16_t kMadeOnUnix = (3 << 8) | kZip64Version;
constexpr std::uint16_t kUtf8NameFlag = 1 << 11;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kZip64FieldId = 1;
// A Unix mode stands in the upper half: a regular file that its owner may write and everyone may
// read.
constexpr std::uint32_t kRegularFileAttributes = 0100644U << 16;
/// Of the ZIP64 end record, without its signature and this number.
constexpr std::uint64_t kZip64EndSize = 44;

/// In a narrow field these mean that the value stands in a ZIP64 record.
constexpr std::uint16_t kOverflow16 = 0xffff;
constexpr std::uint32_t kOverflow32 = 0xffffffff;

/// For comments, disk numbers and other things that we never have.
constexpr std::uint16_t kNone16 = 0;
constexpr std::uint32_t kNone32 = 0;

// Clamping yields the marker by itself: 70000 becomes 65535. As 65535 is also what a true 65535
// would give, the tests for ZIP64 use `>=`.
std::uint16_t narrow16(std::uint64_t value) {
  return static_cast<std::uint16_t>(std::min<std::uint64_t>(value, kOverflow16));
}

std::uint32_t narrow32(std::uint64_t value) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, kOverflow32));
}

bool is_compressed_type(std::string_view extension) {
  static const std::set<std::string> kTypes = {"gz",   "7z",   "jpg",  "png",  "gif",  "mp4",  "mov", "m4v",
                                               "mkv",  "3gp",  "mp3",  "aac",  "m4a",  "ogg",  "zip", "rar",
                                               "jpeg", "webp", "heic", "heif", "avif", "webm", "opus"};
  // An extension that is not listed is deflated, which costs time but loses nothing.
  return kTypes.contains(to_ascii_lower(extension));
}

bool lies_far(const ZipEntry& entry) {
  return entry.offset >= kOverflow32;
}

std::string zip64_field(const ZipEntry& entry, bool with_offset) {
  std::string values;
  // The order is fixed, and here the full size precedes the compressed one, the reverse of
  // `shared_fields`. Both sizes take 16 bytes and the offset 8 more, each time after 4 bytes of id
  // and length.
  if (entry.options.large_file) values += little_endian(entry.size, entry.compressed_size);
  if (with_offset) values += little_endian(entry.offset);
  return values.empty() ? "" : little_endian(kZip64FieldId, narrow16(values.size())) + values;
}

/// The stretch that the local header and the directory record have in common.
std::string shared_fields(const ZipEntry& entry, std::string_view extra_field) {
  const ZipEntryOptions& options = entry.options;
  const bool is_ascii = std::ranges::all_of(entry.name, [](unsigned char byte) { return byte < 0x80; });
  // A large entry shows the marker even if its sizes turn out small, because a reader takes the
  // ZIP64 values only where the narrow field has it.
  const auto narrow_size = [&](std::uint64_t size) { return options.large_file ? kOverflow32 : narrow32(size); };
  return little_endian(options.large_file || lies_far(entry) ? kZip64Version : kPlainVersion,
                       is_ascii ? kNone16 : kUtf8NameFlag, options.deflated ? kDeflated : kStored, options.dos_time,
                       options.dos_date, entry.crc, narrow_size(entry.compressed_size), narrow_size(entry.size),
                       narrow16(entry.name.size()), narrow16(extra_field.size()));
}

}  // namespace

ZipEntryOptions zip_entry_options(std::string_view extension, Epoch taken_at, std::uint64_t size) {
  CivilTime time = to_utc(taken_at).value_or(CivilTime());
  // Also catches a time that `to_utc` could not convert, if the default year lies outside the
  // range. Otherwise the shift below would get a negative or too large year.
  if (time.year < kFirstDosYear || time.year > kLastDosYear) time = {.year = kFirstDosYear};
  // Packs the fields into 16 bits each: 2025-03-01 gives 45 << 9 | 3 << 5 | 1 = 23137, and
  // 14:30:15 gives 14 << 11 | 30 << 5 | 7 = 29639. Seconds are halved, so odd ones are rounded
  // down.
  return {.deflated = !is_compressed_type(extension),
          .large_file = size > kLargeFileSize,
          .dos_date = static_cast<std::uint16_t>((time.year - kFirstDosYear) << 9 | time.month << 5 | time.day),
          .dos_time = static_cast<std::uint16_t>(time.hour << 11 | time.minute << 5 | time.second / 2)};
}

std::string zip_local_header(const ZipEntry& entry) {
  // Takes effect when the header is built again with the final sizes. No room was kept for ZIP64
  // sizes, and adding it now would overwrite the start of the data.
  if (!entry.options.large_file && std::max(entry.size, entry.compressed_size) >= kOverflow32)
    throw SystemFailure(EFBIG);
  // Without the offset, the field's presence depends on `large_file` alone, so the header keeps
  // its length when the sizes are filled in.
  const std::string extra_field = zip64_field(entry, false);
  return little_endian(kLocalHeaderSignature) + shared_fields(entry, extra_field) + entry.name + extra_field;
}

std::string zip_directory_record(const ZipEntry& entry) {
  // The offset is added just for entries that start at 4 GiB - 1 or beyond, independently of their
  // sizes.
  const std::string extra_field = zip64_field(entry, lies_far(entry));
  return little_endian(kDirectoryRecordSignature, kMadeOnUnix) + shared_fields(entry, extra_field) +
         little_endian(kNone16, kNone16, kNone16, kRegularFileAttributes, narrow32(entry.offset)) + entry.name +
         extra_field;
}

std::string zip_end_records(std::uint64_t entries, std::uint64_t offset, std::uint64_t size) {
  std::string records;
  // One value that reaches its marker is enough: 65535 small entries need these records, 65534 do
  // not.
  if (entries >= kOverflow16 || std::max(offset, size) >= kOverflow32) {
    constexpr std::uint32_t kDisks = 1;
    // The end record begins right after the directory, hence `offset + size` in the locator. What
    // follows `kZip64EndSize` takes 2 + 2 + 4 + 4 + 4 * 8 = 44 bytes, so a further field would
    // change that constant.
    records = little_endian(kZip64EndSignature, kZip64EndSize, kMadeOnUnix, kZip64Version, kNone32, kNone32, entries,
                            entries, size, offset) +
              little_endian(kZip64LocatorSignature, kNone32, offset + size, kDisks);
  }
  return records + little_endian(kEndSignature, kNone16, kNone16, narrow16(entries), narrow16(entries), narrow32(size),
                                 narrow32(offset), kNone16);
}

}  // namespace grove
