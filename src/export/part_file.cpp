/*
 * Creates the hidden file in which an archive grows, and later moves it onto its target.
 * `commit_part_file` tries a plain replacing rename first, then parks an existing archive under a
 * backup name, and falls back to copying the data where renaming is refused.
 */
#include "export/part_file.h"

#include "platform/file_transfer.h"

namespace grove {
namespace {

void rename_or_copy(const PendingFile& part, const Path& target) {
  try {
    rename_replacing(part.path(), target);
  } catch (const Failure& refusal) {
    // If the copy fails too, the message names both causes, the refused rename first.
    with_prefix(fmt::format("ZIP-Datei konnte nicht gespeichert werden: {} / ", refusal.what()),
                [&] { copy_without_renaming(part.descriptor(), target); });
    // The target is complete by now, so a leftover part file does not fail the export.
    ignoring_failure([&] { remove_file(part.path()); });
  }
}

void replace_with_backup(const PendingFile& part, const Path& target) {
  // Only a file is ever moved aside, never a folder.
  if (!is_file(target)) return rename_or_copy(part, target);

  const Path backup = hidden_part_name(target).replace_extension("bak");
  // If this rename fails, nothing has been written to the target yet.
  with_prefix("Bestehende ZIP-Datei konnte nicht gesichert werden: ", [&] { rename_replacing(target, backup); });
  replace_parked_file(target, backup, [&] { rename_or_copy(part, target); });
}

}  // namespace

PendingFile begin_part_file(const OpenFolder& folder, const Path& name) {
  return with_prefix("ZIP-Datei konnte nicht erstellt werden: ",
                     [&] { return PendingFile(folder, name, Durability::synced, hidden_part_name); });
}

void commit_part_file(PendingFile& part) {
  // Must come before any rename, or a crash could leave the final name on data that has not
  // reached the disk.
  with_prefix("ZIP-Archiv Schreibfehler: ", [&] { part.descriptor().sync(); });
  part.commit_replacing([&](const Path& finished, const Path& target) {
    if (!ignoring_failure([&] { rename_replacing(finished, target); })) replace_with_backup(part, target);
  });
}

}  // namespace grove
