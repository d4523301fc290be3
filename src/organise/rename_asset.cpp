#include "organise/rename_asset.h"

#include "base/text.h"
#include "organise/companions.h"
#include "organise/relocation.h"
#include "organise/typed_names.h"
#include "platform/file_transfer.h"
#include "platform/pending_file.h"

namespace grove {

void rename_asset(const FileContext& context, const RenameAssetRequest& request) {
  const std::string name(trim(request.new_file_name));
  if (!is_portable_name(name)) fail("Ungültiger Dateiname.");
  // The scan passes over such a file, and removes one whose process has ended.
  if (is_own_output_name(name)) fail("Dieser Dateiname ist den unfertigen Dateien des Programms vorbehalten.");
  // The photo would be taken for another one's sidecar or note, and go wherever that file goes, be it for good.
  if (is_companion_name(name))
    fail("Ein Foto oder Video kann nicht wie eine Begleitdatei auf .xmp, .aae, .modd oder .moff enden.");

  const auto source = look_up_writable_asset(context, request.asset_id);
  if (!source) fail("Datei nicht gefunden");
  const CheckedFile& checked = reachable_checked_file(*source, "Datei ist nicht erreichbar (Laufwerk offline).");
  if (checked.name == name) return;

  const Asset& asset = source->asset;
  // The file and its companions are renamed in the folder that was checked, whatever its path leads to meanwhile.
  const Relocation relocation{.asset = asset.id,
                              .from_folder = checked.folder,
                              .from = checked.name,
                              .to_folder = checked.folder,
                              .to = name,
                              .place = place_in_root(asset.root_id, Path(asset.rel_path).replace_filename(name)),
                              .include_companions = request.include_companions};
  const auto rename_file = [](const OpenFolder& folder, const Path& from, const OpenFolder&, const Path& to) {
    return with_prefix("Umbenennen fehlgeschlagen: ", [&] { return respell_unless_taken(folder, from, to); });
  };
  if (!relocate_asset(context.catalog, relocation, rename_file))
    fail("Eine Datei mit dem Namen '{}' existiert bereits.", name);
  context.events.library_updated();
}

}  // namespace grove
