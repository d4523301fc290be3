/*
 * Turns exported items into entries of a single ZIP archive. `export_file_to_zip` plans each item
 * and feeds `writer_` from an open file, from bytes in memory or from a converted video in the
 * temporary folder. The writer fills the hidden part file, which `complete` finishes and moves to
 * the target.
 */
#include "export/zip_export.h"

#include "base/scope_exit.h"
#include "export/part_file.h"

namespace grove {
namespace {

constexpr std::size_t kReadBufferSize = 256 << 10;

template <class Open>
Descriptor opening(Open&& open) {
  return with_prefix("Datei öffnen fehlgeschlagen: ", std::forward<Open>(open));
}

}  // namespace

// The members are built in the order of their declaration: `writer_` takes the descriptor of
// `part_file_` and so must stay declared after it.
ZipExport::ZipExport(const OpenFolder& folder, const Path& name, const ExportRequest& request,
                     const std::atomic<bool>& cancelled)
    : request_(request),
      cancelled_(cancelled),
      working_folder_(with_prefix("Temporärer Ordner fehlgeschlagen: ", [] { return TemporaryFolder(".tmp"); })),
      part_file_(begin_part_file(folder, name)),
      buffer_(kReadBufferSize) {}

void ZipExport::export_file_to_zip(const ExportItem& item) {
  const ExportPlan plan = plan_export(item, request_);
  switch (plan.treatment) {
    case Treatment::copy:
      add_file_to_zip(opening([&] { return open_export_source(item); }), plan.name, item.taken_at_epoch);
      break;
    case Treatment::encode_photo:
      // The photo is encoded completely before the entry begins, so a failure there does not touch
      // the archive.
      add_bytes(encode_photo(item, request_), plan.name, item.taken_at_epoch);
      break;
    case Treatment::convert_video:
      add_converted_video(item, plan.name);
      break;
  }
}

void ZipExport::complete() {
  // Has to precede the commit, which syncs and moves the file as it stands.
  with_prefix("ZIP-Archiv konnte nicht abgeschlossen werden: ", [&] { writer_.finish(); });
  commit_part_file(part_file_);
}

void ZipExport::add_file_to_zip(const Descriptor& file, const ExportName& name, Epoch taken_at) {
  // The size at this moment decides whether the entry gets ZIP64 fields, since its header is
  // written before its data.
  const ZipEntryOptions options = zip_entry_options(name.extension, taken_at, file.size());
  writer_.add(names_.unique_entry_name(name), options, [&] {
    // An empty read ends the entry, so a file already read to its end is still completed after a
    // cancel. The view points into `buffer_` and holds until the next call.
    const std::size_t count = file.read_some(buffer_);
    // Deflating a long film takes minutes.
    if (count > 0 && cancelled_) fail("Export abgebrochen.");
    return std::string_view(buffer_.data(), count);
  });
}

void ZipExport::add_bytes(std::string_view bytes, const ExportName& name, Epoch taken_at) {
  const ZipEntryOptions options = zip_entry_options(name.extension, taken_at, bytes.size());
  // The first call hands over all the bytes and leaves `bytes` empty, so the second ends the
  // entry. The capture must be by reference for this.
  writer_.add(names_.unique_entry_name(name), options, [&] { return std::exchange(bytes, {}); });
}

void ZipExport::add_converted_video(const ExportItem& item, const ExportName& name) {
  // Not under the entry's name, which may be too long for a file.
  const Path converted = working_folder_ / ("video." + name.extension);
  // Set up before the conversion, because a failed one leaves its output behind. All videos with
  // the same extension share this path, so it must be free again for the next.
  const ScopeExit remove_converted([&] { ignoring_failure([&] { remove_file(converted); }); });
  convert_video(item, converted, name, request_, cancelled_);
  add_file_to_zip(opening([&] { return Descriptor::open_regular_file(converted); }), name, item.taken_at_epoch);
}

}  // namespace grove
