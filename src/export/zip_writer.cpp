/*
 * Streams entries into an archive file and keeps its directory in memory until the end. `add`
 * writes a provisional header, the content and then the final header over the first, and `finish`
 * appends the directory and cuts the file to length. `end_` marks where valid data stops, and
 * taking it back discards a failed entry. Every write goes through `write_at`, which remembers the
 * first system failure and refuses all later writes.
 */
#include "export/zip_writer.h"

#define ZLIB_CONST
#include <zlib.h>

#include <vector>

namespace grove {
namespace {

constexpr int kDeflateLevel = 6;
constexpr int kDeflateMemoryLevel = 8;
constexpr std::size_t kDeflateBufferSize = 256 << 10;

/// The disk is set to work after this much, so that it writes while we read on.
constexpr std::uint64_t kSyncStep = 8 << 20;

const Bytef* zlib_bytes(std::string_view bytes) {
  return reinterpret_cast<const Bytef*>(bytes.data());
}

/// One raw deflate stream.
class Deflater {
 public:
  Deflater() {
    // Negative window bits give a raw stream without zlib's own header and checksum, as ZIP
    // entries require.
    if (deflateInit2(&stream_, kDeflateLevel, Z_DEFLATED, -MAX_WBITS, kDeflateMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
      throw SystemFailure(ENOMEM);
  }
  // A copy would share zlib's internal state, and both destructors would release it.
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  ~Deflater() { deflateEnd(&stream_); }

  /// Hands `output` what is ready after this piece. An empty piece ends the stream.
  void compress(std::string_view piece, const std::function<void(std::string_view)>& output) {
    stream_.next_in = zlib_bytes(piece);
    stream_.avail_in = static_cast<uInt>(piece.size());
    // A full buffer means that more output may be waiting. 600 KiB of output take three rounds of
    // 256, 256 and 88 KiB. When there is room left, the whole piece has been consumed.
    do {
      stream_.next_out = reinterpret_cast<Bytef*>(buffer_.data());
      stream_.avail_out = static_cast<uInt>(buffer_.size());
      deflate(&stream_, piece.empty() ? Z_FINISH : Z_NO_FLUSH);
      output({buffer_.data(), buffer_.size() - stream_.avail_out});
    } while (stream_.avail_out == 0);
  }

 private:
  z_stream stream_{};
  std::vector<char> buffer_ = std::vector<char>(kDeflateBufferSize);
};

}  // namespace

void ZipWriter::add(std::string name, const ZipEntryOptions& options, const Content& content) {
  ZipEntry entry{.name = std::move(name), .options = options, .offset = end_};
  try {
    // Checksum and sizes are still zero here, which reserves the header's room before the data.
    with_prefix("ZIP-Eintrag Fehler: ", [&] { append(zip_local_header(entry)); });
    with_prefix("ZIP-Schreibfehler: ", [&] {
      append_content(entry, content);
      // Written in place through `write_at`, so `end_` stays behind the data. This relies on the
      // header having the same length as before.
      write_at(entry.offset, zip_local_header(entry));
    });
  } catch (...) {
    // What follows overwrites the remains, and `finish` cuts off the rest.
    end_ = entry.offset;
    throw;
  }
  // Reached only by a complete entry, so the directory never lists a failed one.
  directory_ += zip_directory_record(entry);
  ++entries_;
}

void ZipWriter::finish() {
  // Taken before the next line moves `end_`.
  const std::uint64_t directory_offset = end_;
  append(directory_);
  append(zip_end_records(entries_, directory_offset, directory_.size()));
  // A failed last entry may have reached further than the directory does now, and readers look for
  // the end record at the end of the file.
  file_.truncate(end_);
}

void ZipWriter::append_content(ZipEntry& entry, const Content& content) {
  const std::uint64_t start = end_;
  std::optional<Deflater> deflater;
  if (entry.options.deflated) deflater.emplace();

  const auto output = [this](std::string_view bytes) { append(bytes); };
  for (std::string_view piece = content(); !piece.empty(); piece = content()) {
    // Checksum and size are those of the original bytes, before deflating.
    entry.crc = static_cast<std::uint32_t>(crc32_z(entry.crc, zlib_bytes(piece), piece.size()));
    entry.size += piece.size();
    if (deflater)
      deflater->compress(piece, output);
    else
      append(piece);
  }
  // Needed even without content: an empty deflated entry has size 0 but still a short closing
  // block as its data.
  if (deflater) deflater->compress({}, output);
  entry.compressed_size = end_ - start;
}

void ZipWriter::append(std::string_view bytes) {
  write_at(end_, bytes);
  // Moves on only after the write has succeeded.
  end_ += bytes.size();
  unsynced_bytes_ += bytes.size();
  if (unsynced_bytes_ < kSyncStep) return;
  file_.start_sync();
  unsynced_bytes_ = 0;
}

void ZipWriter::write_at(std::uint64_t offset, std::string_view bytes) {
  // After a failed write the archive's state is uncertain, so the same error is thrown again
  // without touching the file. A failure to read content does not come through here and leaves the
  // writer usable.
  if (write_error_) throw SystemFailure(*write_error_);
  try {
    file_.write_at(offset, bytes);
  } catch (const SystemFailure& failure) {
    write_error_ = failure.code();
    throw;
  }
}

}  // namespace grove
