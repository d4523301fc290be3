#include "organise/rename_asset.h"

#include "base/text.h"
#include "organise/relocation.h"
#include "organise/typed_names.h"
#include "platform/file_transfer.h"

namespace grove {
namespace {

bool rename_file(const Path& from, const Path& to) {
  return with_prefix("Umbenennen fehlgeschlagen: ", [&] { return respell_unless_taken(from, to); });
}

}  // namespace

void rename_asset(const FileContext& context, const RenameAssetRequest& request) {
  const std::string name(trim(request.new_file_name));
  if (!is_portable_name(name)) fail("Ungültiger Dateiname.");

  const auto source = look_up_writable_asset(context, request.asset_id);
  if (!source) fail("Datei nicht gefunden");
  const Path& file = reachable_file(*source, "Datei ist nicht erreichbar (Laufwerk offline).");
  if (file.filename() == name) return;

  const Asset& asset = source->asset;
  const Relocation relocation{.asset = asset.id,
                              .from = file,
                              .to = file.parent_path() / name,
                              .place = place_in_root(asset.root_id, Path(asset.rel_path).replace_filename(name)),
                              .include_companions = request.include_companions};
  if (!relocate_asset(context.catalog, relocation, rename_file))
    fail("Eine Datei mit dem Namen '{}' existiert bereits.", name);
  context.events.library_updated();
}

}  // namespace grove
