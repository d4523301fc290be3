/*
 * Checks how the faces of a photo are stored and grouped into persons, and how reclustering later
 * moves them to named ones. In FaceStore one AiState lives through the whole test, so each store
 * meets what the earlier ones left behind. Recluster makes a plan first and applies it afterwards,
 * with edits in between. The persons are compared as short texts with a name or "?" and the
 * numbers of their faces.
 */
#include "ai/faces/face_store.h"

#include "ai/faces/recluster.h"
#include "db/asset_removal.h"
#include "db/person_edits.h"
#include "db/persons.h"
#include "support/face_library.h"

namespace grove {
namespace {

// Sixteenths are exact in binary, so a box read back from the database can be compared for
// equality.
constexpr FaceBox kLeft{0.125, 0.125, 0.3125, 0.3125};
constexpr FaceBox kRight{0.625, 0.125, 0.875, 0.375};
constexpr const char* kElsewhere = "[0.4,0.7,0.6,0.9]";

struct FaceStore : FaceLibrary {
  AiState ai{folder / "models"};

  StoredFaces store(AssetId photo, const std::vector<EmbeddedFace>& faces) {
    return store_asset_faces(ai, db, photo, faces);
  }
  // Takes a new photo each time, so the rule against two faces of one photo does not interfere.
  PersonId store_one(double degrees) { return store(add_photo(), {{kLeft, looks(degrees)}}).faces.at(0).person_id; }
};

TEST_F(FaceStore, GroupsFacesButNeverTwoOfOnePhotoAndStoresAPhotoOnce) {
  store_one(0);
  // Face 2 joins the person of face 1. Face 3 looks the same but is on the same photo as face 2,
  // so it gets a person of its own.
  store(one, {{kLeft, looks(10)}, {kRight, looks(10)}});
  store(two, {});
  EXPECT_THAT(persons(), ElementsAre("?: (1) 2", "?: (3)"));

  // Photo two was stored without faces and still counts as done.
  for (const AssetId photo : {one, two, kUnknown}) EXPECT_THAT(store(photo, {{kLeft, looks(0)}}).faces, IsEmpty());
  EXPECT_THAT(persons(), ElementsAre("?: (1) 2", "?: (3)"));
}

TEST_F(FaceStore, AChangedPhotoKeepsItsFacesAndAllThatTheUserEntered) {
  const FaceId kept = add_face(add_person(), looks(0), {.on = one});
  const FaceId stale = add_face(add_person(), looks(90), {.on = one, .box = kElsewhere});
  add_face(add_person(), looks(180), {.manual = true, .on = one, .box = kElsewhere});
  add_face(add_person("Anna"), looks(270), {.on = one, .box = kElsewhere});

  // The place decides, not the look: the face at kLeft takes over face 1 despite its other look,
  // while the one at kRight does not revive face 2, whose look it shares. The manual face and
  // Anna's stay although nothing was found there.
  const StoredFaces stored = store(one, {{kRight, looks(90)}, {kLeft, looks(170)}});
  EXPECT_THAT(persons(), ElementsAre("?: (1)", "?: (3)!", "Anna: (4)", "?: (5)"));
  EXPECT_THAT(stored.removed, ElementsAre(stale));
  EXPECT_EQ(stored.faces.at(1).face_id, kept);
  EXPECT_EQ(get_faces_for_asset(db, one).front().bbox, kLeft);
}

TEST_F(FaceStore, TheModelFollowsEditsAndDeletedPhotos) {
  const PersonId anna = store_one(0);
  merge_person_into(db, store_one(120), anna);
  set_face_person(db, FaceId(2), anna);
  // The edits above went to the database without `ai`, and the raised count is how it learns of
  // them.
  ++ai.persons_generation;
  EXPECT_EQ(store_one(120), anna);

  const PersonId gone = store(one, {{kLeft, looks(240)}}).faces.at(0).person_id;
  delete_asset_rows_tx(db, one);
  EXPECT_NE(store_one(240), gone);
}

TEST_F(FaceStore, AFailureChangesNothingNotEvenInTheModel) {
  rename_person_or_merge(db, store(one, {{kLeft, looks(0)}}).faces.at(0).person_id, "Anna");
  break_on("INSERT ON face_vectors");
  const std::vector<EmbeddedFace> stranger{{kLeft, looks(180)}};
  EXPECT_EQ(failure_of([&] { replace_asset_faces(ai, db, one, stranger); }), "kaputt");
  EXPECT_TRUE(are_faces_indexed(db, one));

  db.execute("DROP TRIGGER broken");
  // Had the failed face stayed in the model, this look would have met it there. It gets a new
  // person instead, and the look at 0 still leads to Anna.
  store_one(180);
  store_one(0);
  EXPECT_THAT(persons(), ElementsAre("Anna: (1)! 3", "?: (2)"));
}

struct Recluster : FaceLibrary {
  // Must be declared before `anchor`, whose initialiser uses it.
  const PersonId anna = add_person("Anna");
  const FaceId anchor = add_face(anna, looks(0), {.on = one});
};

TEST_F(Recluster, MovesAutomaticFacesToNamedPersonsOnceAPhoto) {
  add_face(std::nullopt);
  add_face(add_person(" "));
  const PersonId group = add_person();
  for (const AssetId photo : {two, two, one}) add_face(group, looks(10), {.on = photo});
  add_face(group, looks(0), {.manual = true});
  add_face(group, looks(90));

  // Faces 2, 3 and 4 move; a blank name counts as none. Face 5 shares a photo with face 4 and face
  // 6 with the anchor, face 7 was set by hand, and face 8 looks different.
  EXPECT_EQ(apply_recluster_assignments(db, plan_recluster(db)), 3);
  EXPECT_THAT(persons(), ElementsAre("Anna: (1) 2 3 4", "?: (5) 6 7! 8"));
}

TEST_F(Recluster, LeavesAloneWhatTheUserDidAfterThePlan) {
  const PersonId named_later = add_person();
  add_face(named_later, looks(90));
  add_face(named_later);
  const FaceId split = add_face(add_person());
  const FaceId dismissed = add_face(add_person());
  add_face(add_person(), looks(0), {.on = two});
  // Looks unlike Anna, so it is not in the plan. Placing it with her by hand later blocks the
  // planned move of the other face on photo two.
  const FaceId placed = add_face(std::nullopt, looks(180), {.on = two});
  const auto plan = plan_recluster(db);
  ASSERT_EQ(plan.size(), 4);

  rename_person_or_merge(db, named_later, "Ben");
  split_face_to_new_person(db, split);
  dismiss_face(db, dismissed);
  set_face_person(db, placed, anna);
  EXPECT_EQ(apply_recluster_assignments(db, plan), 0);
}

}  // namespace
}  // namespace grove
