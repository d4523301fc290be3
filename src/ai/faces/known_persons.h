#pragma once

#include "ai/faces/person_model.h"

namespace grove {

/// The model of all persons, kept for as long as the program runs. Triggers on the write connection note whose faces
/// change, whoever changes them, so that only those persons are read again. Always pass that connection, locked.
class KnownPersons {
 public:
  /// The model as if it had just been read from the catalog. `generation` is the persons' current one.
  PersonModel& refreshed(CatalogConnection& db, std::uint64_t generation);

  /// The model as it has learned since, unless persons were edited or faces deleted meanwhile: then `refreshed`.
  PersonModel& current(CatalogConnection& db, std::uint64_t generation);

  /// Call after a rollback: the model may know faces and persons that never came to be.
  void discard() { model_.reset(); }

 private:
  std::optional<PersonModel> model_;
  std::uint64_t generation_ = 0;
};

}  // namespace grove
