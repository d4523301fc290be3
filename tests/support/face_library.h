#pragma once

#include <cmath>
#include <numbers>

#include "db/embedding.h"
#include "db/person_cleanup.h"
#include "support/small_library.h"

namespace grove {

/// A face as a direction in the plane. Two are alike by the cosine of the angle between them: 0.65 is 49°, 0.5 is 60°,
/// 0.46 is 62.6° and 0.38 is 67.7°.
inline Embedding looks(double degrees) {
  const double radians = degrees * std::numbers::pi / 180;
  return {float(std::cos(radians)), float(std::sin(radians))};
}

/// A test on a catalog with persons and faces.
struct FaceLibrary : SmallLibrary {
  PersonId add_person(std::optional<std::string> name = {}) {
    return db.insert<PersonId>("INSERT INTO persons (name) VALUES (?1)", {name});
  }

  struct FaceOptions {
    bool manual = false;
    /// Without one, the face is on a photo of its own.
    std::optional<AssetId> on;
    std::string box = "[0.1,0.1,0.3,0.3]";
  };

  /// A person's first face becomes the cover.
  FaceId add_face(std::optional<PersonId> person, const Embedding& vector, const FaceOptions& options) {
    const auto face = db.insert<FaceId>(
        "INSERT INTO face_detections (asset_id, person_id, bbox_json, is_manual) VALUES (?1, ?2, ?3, ?4)",
        {options.on ? *options.on : add_photo(), person, options.box, options.manual});
    db.execute("INSERT INTO face_vectors VALUES (?1, ?2)", {face, embedding_as_blob(vector)});
    if (person) offer_as_cover(db, *person, face);
    return face;
  }
  FaceId add_face(std::optional<PersonId> person, const Embedding& vector = looks(0)) {
    return add_face(person, vector, {});
  }

  AssetId add_photo() { return seed_asset(db, root, fmt::format("more/{}.jpg", ++photos_added)); }

  /// A line for each person: "Anna hidden: (1) 2!" has the cover 1, and the face 2 that the user placed.
  std::vector<std::string> persons() {
    return db.query_values<std::string>(R"(
      SELECT IFNULL(name, '?') || IIF(is_hidden, ' hidden:', ':') || IFNULL((
        SELECT group_concat(IIF(id = cover_face_id, ' (' || id || ')', ' ' || id) || IIF(is_manual, '!', ''), '')
        FROM (SELECT * FROM face_detections WHERE person_id = persons.id ORDER BY id)), '')
      FROM persons ORDER BY id)");
  }

  int photos_added = 0;
};

}  // namespace grove
