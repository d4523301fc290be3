/*
 * Checks the list of persons, the faces of a photo and the edits that name, merge, split and move
 * them. FaceLibrary supplies the photos and adds persons and faces, whose ids count up from 1. In
 * the texts of persons(), a question mark stands for no name, parentheses enclose the cover face,
 * and an exclamation mark follows a face that an edit has confirmed.
 */
#include "db/persons.h"

#include "db/cache_paths.h"
#include "db/face_boxes.h"
#include "db/person_edits.h"
#include "support/face_library.h"

namespace grove {
namespace {

using Persons = FaceLibrary;

TEST_F(Persons, AreListedByNameAndPhotosWithoutThoseOnMissingOnes) {
  const PersonId group = add_person();
  // Photo three goes missing below, which leaves this group 3 of its 4 faces and 2 of its 3
  // photos. "Gone" has no other photo and drops out of the list.
  for (const AssetId photo : {one, one, two, three}) add_face(group, looks(0), {.on = photo});
  add_face(add_person("Gone"), looks(0), {.on = three});
  alter(three, "is_missing = 1");
  const PersonId anna = add_person("Anna");
  const FaceId cover = add_face(anna);
  set_person_hidden(db, anna, true);

  const auto all = list_persons(db, true);
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(to_json(all[0]), to_json(Person{anna, "Anna", 1, 1, face_crop_path(db.cache_folder(), cover), true}));
  EXPECT_THAT(to_json(list_persons(db, false)), StartsWith(R"([{"id":1,"name":null,"face_count":3,"asset_count":2,)"));
}

TEST_F(Persons, AFaceIsListedWhateverIsWrongWithItsBoxOrCrop) {
  const FaceId face = add_face(add_person("Anna"), looks(0), {.on = one, .box = " [0, 0.25, 0.5, 1] "});
  add_face(std::nullopt, looks(0), {.on = one, .box = "{}"});
  const Path crop = make_file(face_crop_path(db.cache_folder(), face));

  const std::vector<Face> expected{{face, one, PersonId(1), "Anna", {0, 0.25, 0.5, 1}, crop},
                                   {.id = FaceId(2), .asset_id = one, .bbox = {0, 0, 1, 1}}};
  EXPECT_EQ(to_json(get_asset_faces_state(db, one)), to_json(AssetFacesState{false, expected}));
  // A broken text is given up as a whole and stands for the full photo; none of its numbers are
  // kept.
  for (const char* broken : {"", "[0,0,0]", "[0,0,0,0,0]", "[0,0,0,0]x", "[0,0,0,null]", "[0,0,0,1e99]"})
    EXPECT_THAT(parse_face_box(broken), ElementsAre(0, 0, 1, 1)) << broken;
}

TEST_F(Persons, NamingConfirmsTheCoverAndATakenNameMerges) {
  const PersonId first = add_person();
  const PersonId second = add_person();
  for (const PersonId person : {first, first, second}) add_face(person);

  // The no-break space is trimmed too. The next call finds the name held by the same person in
  // another case, and must not merge that person with itself.
  rename_person_or_merge(db, first, "\u00a0anna ");
  rename_person_or_merge(db, first, "Anna");
  merge_person_into(db, first, first);
  EXPECT_THAT(persons(), ElementsAre("Anna: (1)! 2", "?: (3)"));

  EXPECT_THAT(failure_of([&] { merge_person_into(db, first, PersonId(99)); }), HasSubstr("FOREIGN KEY"));
  // Names match in any case, and the person who already had the name keeps its spelling. Face 3
  // moves over unconfirmed.
  rename_person_or_merge(db, second, "ANNA");
  EXPECT_THAT(persons(), ElementsAre("Anna: (1)! 2 3"));
  rename_person_or_merge(db, first, "  ");
  EXPECT_THAT(persons(), ElementsAre("?: (1)! 2 3"));
}

TEST_F(Persons, FacesMoveByHandAndEmptyPersonsGo) {
  const PersonId anna = add_person("Anna");
  const PersonId group = add_person();
  for (const PersonId person : {anna, group, group, group}) add_face(person);
  set_person_hidden(db, anna, true);

  // Face 1 is Anna's already, so this only confirms it. Once face 2 is split off, face 3 is the
  // cover of the rest.
  set_face_person(db, FaceId(1), anna);
  split_face_to_new_person(db, FaceId(2));
  EXPECT_THAT(persons(), ElementsAre("Anna hidden: (1)!", "?: (3) 4", "?: (2)!"));

  // Receiving a face also brings Anna out of hiding, and the person split off before is now empty
  // and goes.
  EXPECT_EQ(move_face_to_named_person(db, FaceId(2), " anna"), anna);
  move_face_to_named_person(db, FaceId(3), " Ben ");
  dismiss_face(db, FaceId(4));
  EXPECT_THAT(persons(), ElementsAre("Anna: (1)! 2!", "Ben: (3)!"));
}

TEST_F(Persons, ARefusedEditLeavesNoTrace) {
  const PersonId anna = add_person("Anna");
  const FaceId face = add_face(anna);
  const FaceId unknown(99);
  set_person_hidden(db, anna, true);

  EXPECT_EQ(failure_of([&] { set_face_person(db, unknown, anna); }), "Gesicht nicht gefunden");
  EXPECT_EQ(failure_of([&] { split_face_to_new_person(db, unknown); }), "Gesicht nicht gefunden");
  EXPECT_EQ(failure_of([&] { move_face_to_named_person(db, unknown, "Ben"); }), "Gesicht nicht gefunden");
  EXPECT_EQ(failure_of([&] { move_face_to_named_person(db, face, " "); }), "Bitte einen Namen eingeben.");
  EXPECT_THAT(failure_of([&] { set_face_person(db, face, PersonId(99)); }), HasSubstr("FOREIGN KEY"));
  // No Ben and no empty person are left behind, and face 1 is neither moved nor confirmed.
  EXPECT_THAT(persons(), ElementsAre("Anna hidden: (1)"));
}

}  // namespace
}  // namespace grove
