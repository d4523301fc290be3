/*
 * Installs model files from a folder that the user already has. Every catalogue file found there
 * is copied to a pending file beside the rest, checked in that state, and only then put in place
 * of the installed one. If anything was copied, the loaded models are forgotten, so that the new
 * files get used.
 */
#include "ai/model_import.h"

#include <optional>

#include "ai/model_catalogue.h"
#include "ai/model_check.h"
#include "platform/pending_file.h"

namespace grove {
namespace {

constexpr std::size_t kBlockBytes = 1 << 20;

/// The copy is checked, not its source, which could change in between.
void import_model_file(const Path& from, const Path& to, std::string_view file_name) {
  constexpr std::string_view kCopyFailure = "Kopieren fehlgeschlagen: ";
  std::optional<PendingFile> copy;
  with_prefix(kCopyFailure, [&] {
    const Descriptor source = Descriptor::open_regular_file(from);
    copy.emplace(to, Durability::synced, Readers::owner);
    std::vector<char> block(kBlockBytes);
    while (const std::size_t size = source.read_some(block)) copy->write({block.data(), size});
  });
  // Stands between writing and committing: if it throws, `copy` is destroyed uncommitted and the
  // target is untouched.
  check_model_interface(copy->path(), file_name);
  with_prefix(kCopyFailure, [&] { copy->commit_replacing(); });
}

std::size_t copy_models_from_dir(const Path& folder, const Path& models_dir) {
  std::size_t copied = 0;
  for (const ModelSet* set : kModelSets) {
    for (const ModelFileSpec& file : set->files) {
      const Path source = folder / file.file_name;
      const Path target = models_dir / file.file_name;
      // The catalogue's files need not all be there. The folder may also be the models folder
      // itself, where a file would be copied onto itself.
      if (!is_file(source) || is_same_file(source, target)) continue;
      import_model_file(source, target, file.file_name);
      ++copied;
    }
  }
  return copied;
}

}  // namespace

std::size_t import_ai_models_from_dir(AiState& ai, EventSink& events, const Path& folder) {
  if (!is_folder(folder)) fail("Quellordner existiert nicht.");
  create_folders(ai.models_dir, Readers::owner);
  const std::size_t copied = copy_models_from_dir(folder, ai.models_dir);
  if (copied > 0) forget_loaded_models(ai);
  events.ai_status_updated();
  return copied;
}

}  // namespace grove
