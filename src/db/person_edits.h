#pragma once

#include "db/connection.h"

// Each edit is all or nothing, and removes a person whose last face it takes. A face that the user has placed is
// "manual": no analysis and no re-clustering moves it. Names match whatever their outer white space and ASCII case.

namespace grove {

/// Deletes a face, but not its crop. The photo stays analysed, so that no pass finds the face again.
void dismiss_face(CatalogConnection& db, FaceId face);

/// The target keeps its name, its cover and whether it is hidden.
void merge_person_into(CatalogConnection& db, PersonId source, PersonId target);

/// Merges the person into another who bears the name already. A blank name makes the person unnamed.
void rename_person_or_merge(CatalogConnection& db, PersonId person, std::string_view name);

void set_person_hidden(CatalogConnection& db, PersonId person, bool hidden);

// These three answer the person who now has the face, and refuse an unknown face.

/// A hidden person who gains a face is shown again.
PersonId set_face_person(CatalogConnection& db, FaceId face, PersonId person);

/// Creates the person if nobody bears the name.
PersonId move_face_to_named_person(CatalogConnection& db, FaceId face, std::string_view name);

PersonId split_face_to_new_person(CatalogConnection& db, FaceId face);

/// Deletes all faces of an asset and has it count as not analysed. Answers the faces, whose crops are still there.
std::vector<FaceId> reset_asset_faces(CatalogConnection& db, AssetId asset);

}  // namespace grove
