/*
 * Finds, reads, writes and cleans up the XMP sidecars beside media files. The work is done through
 * a folder held open; the calls that take a full path open the parent folder and pass on. A write
 * first puts the finished text into a pending file and then commits that under the sidecar's name,
 * so a failed read, vetting or merge leaves the old sidecar as it was. Most failures to read give
 * no sidecar, while failures to write reach the caller.
 */
#include "xmp/sidecar_file.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "platform/files.h"
#include "platform/pending_file.h"

namespace grove {
namespace {

constexpr std::string_view kWriteFailed = "XMP-Sidecar schreiben fehlgeschlagen: ";
constexpr std::string_view kSaveFailed = "XMP-Sidecar speichern fehlgeschlagen: ";

[[noreturn]] void refuse_large_sidecar(const Path& sidecar) {
  // The shift turns bytes into the MB of the message: 16 << 20 becomes 16.
  fail("Die XMP-Datei ist größer als {} MB und wird nicht gelesen: {}", kLargestSidecar >> 20, sidecar.native());
}

std::string merged_content(const OpenFolder& folder, const Path& sidecar, const SidecarData& data,
                           const SidecarVetting& vet) {
  const auto text = read_file_within(folder.open_regular_file(sidecar), kLargestSidecar);
  // An empty result means a file over the limit. A failure to open or read is thrown instead.
  if (!text) refuse_large_sidecar(folder.path() / sidecar);
  if (!is_valid_utf8(*text)) fail("Die vorhandene Datei ist kein lesbares XMP.");
  // What the import refuses to read, the write-back must not replace by what the catalog holds of it.
  if (vet) vet(parse_sidecar_xmp(*text), folder.path() / sidecar);
  auto merged = merge_sidecar_xmp(*text, data);
  if (!merged) fail("Die vorhandene Datei ist kein lesbares XMP.");
  return std::move(*merged);
}

std::array<Path, 4> sidecar_candidates(const Path& media_file) {
  // Replaces just the last extension: "a.b.jpg" gives "a.b". The names built from it come last
  // because files that differ only in extension, such as "a.jpg" and "a.png", share them.
  const std::string stem = Path(media_file).replace_extension();
  return {media_file.native() + ".xmp", media_file.native() + ".XMP", stem + ".xmp", stem + ".XMP"};
}

}  // namespace

std::optional<Path> find_sidecar_path(const Path& media_file) {
  for (const Path& candidate : sidecar_candidates(media_file)) {
    if (try_file_status(candidate, Links::keep)) return candidate;
  }
  return std::nullopt;
}

std::optional<SidecarData> read_sidecar(const OpenFolder& folder, const Path& media_name) {
  const auto candidates = sidecar_candidates(media_name);
  const auto sidecar =
      std::ranges::find_if(candidates, [&](const Path& name) { return folder.status(name).has_value(); });
  if (sidecar == candidates.end()) return std::nullopt;
  // A link is not opened: it may lead to any file of the user's that its maker wants copied into the root.
  const auto text =
      ignoring_failure([&] { return read_file_within(folder.open_regular_file(*sidecar), kLargestSidecar); });
  // Two optionals are nested here: the outer one is empty when opening or reading failed, the
  // inner one when the file is too large.
  if (!text) return std::nullopt;
  // Unlike an unreadable one, a sidecar too large to read is named, so that its owner can see to it.
  if (!*text) refuse_large_sidecar(folder.path() / *sidecar);
  if (!is_valid_utf8(**text)) return std::nullopt;
  return parse_sidecar_xmp(**text);
}

std::optional<SidecarData> read_sidecar(const Path& media_file) {
  const auto folder = ignoring_failure([&] { return OpenFolder::open(media_file.parent_path()); });
  return folder ? read_sidecar(*folder, media_file.filename()) : std::nullopt;
}

Path write_sidecar_file(const OpenFolder& folder, const Path& media_name, const SidecarData& data,
                        const SidecarVetting& vet) {
  const auto candidates = sidecar_candidates(media_name);
  const auto existing =
      std::ranges::find_if(candidates, [&](const Path& name) { return folder.status(name).has_value(); });
  // A new sidecar gets the first candidate, "a.jpg.xmp"; an existing one keeps the name it has.
  const Path& name = existing == candidates.end() ? candidates.front() : *existing;

  // Declared outside the two steps, since the first fills it and the second commits it, each with
  // its own error prefix.
  std::optional<PendingFile> file;
  with_prefix(kWriteFailed, [&] {
    // The text is complete before the pending file is created, so a refused merge has nothing to
    // clean up.
    const std::string text =
        existing != candidates.end() ? merged_content(folder, name, data, vet) : render_sidecar_xmp(data);
    file.emplace(folder, name).write(text);
  });
  with_prefix(kSaveFailed, [&] {
    if (existing != candidates.end()) return file->commit_replacing();
    // A sidecar that appeared since the lookup was not merged, so it must not be replaced; the
    // call fails instead.
    if (!file->commit_as_new(name)) throw SystemFailure(EEXIST);
  });
  return folder.path() / name;
}

Path write_sidecar_file(const Path& media_file, const SidecarData& data) {
  const OpenFolder folder = with_prefix(kWriteFailed, [&] { return OpenFolder::open(media_file.parent_path()); });
  return write_sidecar_file(folder, media_file.filename(), data);
}

void remove_abandoned_sidecar_files(const OpenFolder& folder) {
  const auto names = ignoring_failure([&] { return folder.names(); });
  for (const std::string& name : names.value_or(std::vector<std::string>())) {
    // "<sidecar>.tmp.<process>.<counter>", of a process that has ended.
    const auto mark = name.rfind(".tmp.");
    // Lowered because sidecars may end in ".XMP" too. "a.jpg.xmp.tmp.12.3" passes this test, while
    // "notes.txt.tmp.12.3" is left alone.
    if (mark == std::string::npos || !to_ascii_lower(name.substr(0, mark)).ends_with(".xmp") ||
        !is_abandoned_output(name))
      continue;
    const auto status = folder.status(name);
    // Links and folders of such a name stay. A failed removal is ignored by itself, so the
    // remaining names still get their turn.
    if (status && status->kind == FileKind::regular) ignoring_failure([&] { folder.remove(name); });
  }
}

}  // namespace grove
