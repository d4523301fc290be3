/*
 * Checks how a face is given to a person, with vectors laid out as directions so that each limit
 * can be read as an angle. The fixture writes persons and faces to a database, then asks a freshly
 * loaded model for the best match. The last two tests need no database: one lets a single person's
 * entry learn faces, the other holds the table of centroids against a plain map.
 */
#include "ai/faces/person_model.h"

#include <random>

#include "db/transaction.h"
#include "support/face_library.h"

namespace grove {
namespace {

struct PersonMatching : FaceLibrary {
  /// The first face is the cover.
  PersonId add_group(std::initializer_list<double> faces) {
    const PersonId person = add_person();
    for (const double degrees : faces) add_face(person, looks(degrees));
    return person;
  }

  // Loads a new model on each call, so a change to the database between two calls counts in the
  // second.
  std::optional<PersonId> match(const Embedding& face, std::vector<PersonId> excluded = {}) {
    PersonModel model;
    model.load(db);
    return model.best_person_match(face, excluded);
  }
};

TEST_F(PersonMatching, AFaceMustBeLikeTheCentroidAndTheAnchor) {
  // The centroid lies at 20° and the anchor at 0°. So -42° is 62° from the centroid and passes,
  // while 68° fails by the anchor alone, being only 48° from the centroid.
  const PersonId person = add_group({0, 40});
  EXPECT_EQ(match(looks(-42)), person);
  EXPECT_EQ(match(looks(-43)), std::nullopt) << "63° from the centroid";
  EXPECT_EQ(match(looks(67)), person);
  EXPECT_EQ(match(looks(68)), std::nullopt) << "68° from the anchor";
}

TEST_F(PersonMatching, ACentroidThatDriftedFromTheCoverDoesNotCount) {
  // One face at 0° and three at 90° add up to a centroid near 71.6°. The cover then decides alone:
  // -60° matches, and 65° fails although it is under 7° from the centroid.
  const PersonId person = add_group({0, 90, 90, 90});
  EXPECT_EQ(match(looks(-60)), person);
  EXPECT_EQ(match(looks(65)), std::nullopt);

  // Without a cover the centroid counts again, and 130° is about 58.4° from it.
  db.execute("UPDATE persons SET cover_face_id = NULL");
  EXPECT_EQ(match(looks(130)), person);
}

TEST_F(PersonMatching, FacesPlacedByHandOutweighAllOthers) {
  const PersonId person = add_group({0, 40, 40});
  // These two alone set the centroid, at 90°. 152° is 62° from it; 27° is 63° away and fails,
  // though only 13° from two of the other faces.
  for (const double degrees : {80, 100}) add_face(person, looks(degrees), {.manual = true});
  EXPECT_EQ(match(looks(152)), person);
  EXPECT_EQ(match(looks(27)), std::nullopt);
}

TEST_F(PersonMatching, ACloseRivalMeansNoMatchUnlessThatOneIsExcluded) {
  const PersonId left = add_group({0});
  const PersonId right = add_group({60});
  // The cosines are about 0.883 and 0.848 here, too close to decide. At 27° the lead grows from
  // 0.035 to 0.052, which is enough.
  EXPECT_EQ(match(looks(28)), std::nullopt);
  EXPECT_EQ(match(looks(27)), left);
  EXPECT_EQ(match(looks(10), {left}), right);
}

TEST_F(PersonMatching, BrokenVectorsArePassedOver) {
  const PersonId person = add_group({0});
  add_face(person, {0, 9, 0});
  add_face(add_person(), {NAN, INFINITY});
  db.execute("UPDATE face_vectors SET vector = x'010203' WHERE face_id = ?1", {add_face(add_person())});
  db.execute("UPDATE face_vectors SET vector = 'text' WHERE face_id = ?1", {add_face(add_person())});

  EXPECT_EQ(match(looks(0)), person);
  for (const Embedding& face : {Embedding{1, 0, 0}, Embedding{}, Embedding{NAN, 0}})
    EXPECT_EQ(match(face), std::nullopt);
}

TEST_F(PersonMatching, ReadingAllInRangesAtOnceAnswersAsOneRead) {
  std::minstd_rand random;
  const auto near = [&](const Embedding& centre, float spread) {
    Embedding vector = centre;
    for (float& value : vector) value += std::normal_distribution<float>(0, spread)(random);
    return normalize_embedding(vector);
  };
  // Parentheses give eight zeros, where braces would give the two values 8 and 0.
  const Embedding anywhere(8, 0);
  std::vector<std::pair<PersonId, Embedding>> persons;
  for (int index = 0; index < 40; ++index) {
    persons.emplace_back(add_person(), near(anywhere, 1));
    // Persons have one to four faces. Only a second face can be manual, which happens at indexes
    // 11, 22 and 33, as index 0 has a single face.
    for (int face = 0; face < 1 + index % 4; ++face)
      add_face(persons.back().first, near(persons.back().second, 0.1F), {.manual = index % 11 == 0 && face == 1});
  }
  // Gaps in the ids, a twin, and a vector that is passed over.
  db.execute("DELETE FROM persons WHERE id % 7 = 3");
  add_face(add_person(), persons[5].second);
  db.execute("UPDATE face_vectors SET vector = x'0102' WHERE face_id = ?1", {add_face(add_person())});
  // The last range ends with a person who counts.
  persons.emplace_back(add_person(), near(anywhere, 1));
  add_face(persons.back().first, near(persons.back().second, 0.1F));

  const auto answers = [&](bool in_ranges) {
    PersonModel model;
    in_ranges ? model.load_all(db) : model.load(db);
    // Both runs must ask about the same noisy faces, or their answers could not be compared.
    random.seed(1);
    std::vector<std::optional<PersonId>> found;
    for (const auto& [person, centre] : persons) {
      for (const PersonId excluded : {PersonId(0), person})
        found.push_back(model.best_person_match(near(centre, 0.2F), std::span(&excluded, 1)));
    }
    return found;
  };
  const auto read_once = answers(false);
  EXPECT_EQ(answers(true), read_once);
  const auto unmatched = std::ranges::count(read_once, std::optional<PersonId>());
  // Two models that match nobody would agree as well, so some faces must match and some must not.
  EXPECT_GT(unmatched, 0);
  EXPECT_LT(unmatched, std::ssize(read_once) / 2);

  // Within a transaction only this connection sees its changes.
  Transaction transaction(db);
  const PersonId added = add_person();
  add_face(added, persons[0].second);
  db.execute("DELETE FROM persons WHERE id != ?1", {added});
  PersonModel model;
  model.load_all(db);
  EXPECT_EQ(model.best_person_match(persons[0].second), added);
}

TEST(PersonLearning, StaysNearTheAnchorAndEnds) {
  const auto starting_with = [](bool is_manual) {
    PersonModelEntry entry;
    entry.accumulate(looks(0), is_manual, true);
    entry.finalize();
    return entry;
  };
  EXPECT_FALSE(starting_with(true).learn(looks(0)));

  PersonModelEntry entry = starting_with(false);
  EXPECT_FALSE(entry.learn(looks(50)));
  // `faces` counts the new face too, so 23 are learned and the 25th is refused. Had the face at
  // 50° been counted, the limit would come one sooner.
  for (int faces = 2; faces <= 25; ++faces) EXPECT_EQ(entry.learn(looks(49)), faces <= 24);
  EXPECT_GT(dot_product(entry.centroid, looks(47)), 0.9999);
  EXPECT_EQ(entry.anchor, looks(0));
}

TEST(CentroidTable, ScoresExactlyAsThePlainSumWhilePersonsComeAndGo) {
  std::minstd_rand random;
  const auto any_vector = [&] {
    Embedding vector(128);
    for (float& value : vector) value = std::normal_distribution<float>()(random);
    return normalize_embedding(vector);
  };
  CentroidTable table(128);
  std::map<PersonId, Embedding> plain;
  for (int step = 0; step < 500; ++step) {
    const PersonId person(std::int64_t(random() % 100));
    // An id that is absent is set instead, so the table changes on every step.
    if (step % 3 == 0 && plain.erase(person) > 0) {
      table.erase(person);
    } else {
      table.set(person, plain[person] = any_vector());
    }

    const Embedding face = any_vector();
    // Two entries without a person keep `scores[1]` valid while fewer than two persons are stored.
    std::vector<std::pair<float, std::optional<PersonId>>> scores(2, {-1, std::nullopt});
    for (const auto& [id, centroid] : plain) scores.emplace_back(dot_product(face, centroid), id);
    std::ranges::sort(scores, std::greater());
    const auto [best, best_score, second_score] = table.rank(face, {});
    ASSERT_EQ(std::pair(best_score, best), scores[0]);
    ASSERT_EQ(second_score, scores[1].first);
  }
}

}  // namespace
}  // namespace grove
