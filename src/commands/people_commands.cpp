/*
 * Registers the commands for persons and faces. Listings read through a reader of their own or the
 * brief connection, scanning and clustering run as heavy commands, and edits take the write lock.
 * Most edits pass through one helper that raises the persons' generation in the AI state under
 * that lock. Several of them then request a new clustering, which happens after the helper has
 * given the lock up.
 */
#include "ai/faces/face_scan.h"
#include "ai/faces/recluster_job.h"
#include "base/text.h"
#include "commands/app_state.h"
#include "commands/groups.h"
#include "db/person_edits.h"
#include "indexing/cache_cleanup.h"

namespace grove {
namespace {

/// Runs an edit, and raises the persons' generation before anyone else gets the write lock.
template <class Edit, class... Values>
auto edit_persons(AppState& app, Edit edit, const Values&... values) {
  // Held until the function returns, so the counter below rises while the edit's connection is
  // still locked. An edit that throws skips the increment and leaves the generation as it was.
  const auto db = app.catalog_write.lock();
  // An edit without a result needs its own branch, because void cannot be kept in a variable while
  // the counter is raised.
  if constexpr (std::is_void_v<decltype(edit(*db, values...))>) {
    edit(*db, values...);
    ++app.ai.persons_generation;
  } else {
    const auto result = edit(*db, values...);
    ++app.ai.persons_generation;
    return result;
  }
}

void request_recluster(AppState& app) {
  request_person_recluster(app.ai, app.catalog_write, app.events, app.jobs);
}

void add_listings(CommandTable& table) {
  const auto persons = [](AppState& app, std::optional<bool> include_hidden) {
    CatalogConnection db = app.open_reader();
    return list_persons(db, include_hidden.value_or(false));
  };
  table.query("list_persons", {"includeHidden"}, persons).on_fault("");

  table.brief("get_faces_for_asset", {"assetId"},
              [](AppState& app, AssetId id) { return get_faces_for_asset(*app.catalog_brief.lock(), id); });

  table.brief("get_asset_faces_state", {"assetId"},
              [](AppState& app, AssetId id) { return get_asset_faces_state(*app.catalog_brief.lock(), id); });
}

void add_recognition(CommandTable& table) {
  const auto scan = [](AppState& app, AssetId id, std::optional<bool> force_rescan) {
    return scan_asset_faces(app.ai, app.events, app.catalog_write, id, force_rescan.value_or(false));
  };
  table.heavy("scan_asset_faces", {"assetId", "forceRescan"}, scan).on_fault("Gesichter-Scan Fehler: ");

  table.heavy("recluster_unnamed_faces", {}, [](AppState& app) {
    const std::size_t moved = recluster_unnamed_faces(app.ai, app.catalog_write, app.jobs.closing());
    // A run on request raises the generation once, like any other edit; one that moved faces has done so already.
    if (moved == 0) ++app.ai.persons_generation;
    return moved;
  });
}

void add_person_edits(CommandTable& table) {
  table.quick("merge_persons", {"sourceId", "targetId"}, [](AppState& app, PersonId source, PersonId target) {
    edit_persons(app, merge_person_into, source, target);
    // By now edit_persons has released the write lock. The request is handed the lockable catalog
    // itself, so it must not be moved inside the edit.
    request_recluster(app);
  });

  table.quick("rename_person", {"personId", "name"}, [](AppState& app, PersonId person, const std::string& name) {
    edit_persons(app, rename_person_or_merge, person, name);
    // A name of blanks only trims to nothing and requests no clustering. The edit above has run
    // all the same and has raised the generation.
    if (!trim(name).empty()) request_recluster(app);
  });

  table.quick("set_person_hidden", {"personId", "hidden"}, [](AppState& app, PersonId person, bool hidden) {
    // Hiding goes straight to the catalog instead of through edit_persons, so it neither raises
    // the generation nor requests a clustering.
    set_person_hidden(*app.catalog_write.lock(), person, hidden);
  });
}

void add_face_edits(CommandTable& table) {
  table.quick("assign_face_to_person", {"faceId", "personId"}, [](AppState& app, FaceId face, PersonId person) {
    edit_persons(app, set_face_person, face, person);
    request_recluster(app);
    return person;
  });

  table.quick("assign_face_to_named_person", {"faceId", "name"},
              [](AppState& app, FaceId face, const std::string& name) {
                // The caller knows only a name, so the id of the person that now holds the face
                // comes from the edit and is passed back.
                const PersonId person = edit_persons(app, move_face_to_named_person, face, name);
                request_recluster(app);
                return person;
              });

  table.quick("split_face_to_new_person", {"faceId"},
              [](AppState& app, FaceId face) { return edit_persons(app, split_face_to_new_person, face); });

  table.quick("dismiss_face", {"faceId"}, [](AppState& app, FaceId face) {
    edit_persons(app, dismiss_face, face);
    // Comes after the catalog edit, so an edit that throws leaves the crop in the cache.
    remove_face_crop(app.paths.cache, face);
  });
}

}  // namespace

void add_people_commands(CommandTable& table) {
  add_listings(table);
  add_recognition(table);
  add_person_edits(table);
  add_face_edits(table);
}

}  // namespace grove
