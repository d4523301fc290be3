/*
 * Opens or reveals a path that arrives as text. For opening, the text is trimmed, refused if it is
 * empty, a network path or missing, and then resolved to its real location. A file must also be a
 * known medium or have a listed extension, while a folder needs no type.
 */
#include "commands/external_paths.h"

#include <algorithm>

#include "base/failure.h"
#include "base/text.h"
#include "media/classification.h"
#include "platform/desktop.h"
#include "platform/files.h"

namespace grove {
namespace {

// Lower case and without the dot, because the lowered extension is compared with these:
// `Report.PDF` gives `pdf` and passes. Media that `classify_media_file` recognises need no entry.
constexpr std::string_view kDocumentExtensions[] = {"md",  "pdf", "txt", "csv", "xmp", "zip",  "eml",  "mp3",
                                                    "wav", "m4a", "aac", "ogg", "wma", "json", "flac", "opus"};

Path resolve_local_path(std::string_view received) {
  const std::string_view path = trim(received);
  if (path.empty()) fail("Kein Dateipfad angegeben.");
  if (path.starts_with("\\\\") || path.starts_with("//"))
    fail("Netzwerk-/UNC-Pfade können aus Sicherheitsgründen nicht direkt geöffnet werden.");
  // Windows drops dots and spaces at the end of a name. The space is looked for in the raw text,
  // since trimming has already removed it from `path`: `a.txt ` is refused rather than opened as
  // `a.txt`.
  if (path.ends_with('.') || received.ends_with(' ')) fail("Ungültiger Dateiname.");
  if (!path_exists(path)) fail("Datei nicht gefunden: {}", received);
  return with_prefix("Pfad konnte nicht aufgelöst werden: ", [&] { return resolve_path(path); });
}

void ensure_harmless_type(const Path& file) {
  const std::string name = file.filename();
  // The resolved name is tested again, because a link can lead to a file named differently from
  // the text received.
  if (!is_valid_utf8(name) || name.ends_with('.') || name.ends_with(' ')) fail("Ungültiger Dateiname.");

  const auto extension = file_extension(file);
  if (!extension) fail("Dateien ohne Dateiendung können hier nicht direkt geöffnet werden.");

  const std::string lower = to_ascii_lower(*extension);
  if (std::ranges::count(kDocumentExtensions, lower) == 0 && !classify_media_file(file)) {
    fail("Dateityp '.{}' kann aus Sicherheitsgründen hier nicht direkt geöffnet werden.", lower);
  }
}

}  // namespace

void open_external_path(std::string_view path) {
  // The type is judged after links are resolved, and that same path is opened.
  const Path target = resolve_local_path(path);
  if (!is_folder(target)) ensure_harmless_type(target);
  with_prefix("Datei konnte nicht extern geöffnet werden: ", [&] { open_path(target); });
}

void reveal_in_explorer(std::string_view path) {
  if (!path_exists(path)) fail("Pfad nicht gefunden: {}", path);
  with_prefix("Dateimanager konnte nicht geöffnet werden: ", [&] { reveal_path(path); });
}

}  // namespace grove
