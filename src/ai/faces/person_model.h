#pragma once

#include <map>
#include <unordered_map>

#include "ai/faces/centroid_table.h"
#include "db/connection.h"
#include "db/embedding.h"

namespace grove {

inline constexpr float kMatchThreshold = 0.46F;
inline constexpr float kMatchMargin = 0.05F;

/// What one person looks like. The anchor is what we are sure of: the faces that the user placed, else the cover. The
/// centroid follows the other faces, but only near the anchor, so that a few wrong ones cannot draw in more.
struct PersonModelEntry {
  /// The first face fixes the length of the vectors; a face of another length is passed over.
  void accumulate(const Embedding& face, bool is_manual, bool is_cover);

  /// Computes `anchor` and `centroid`, after the last `accumulate`.
  void finalize();

  /// Lets the centroid follow one more face, if that is safe. Answers whether it did.
  bool learn(const Embedding& face);

  Embedding anchor_sum;
  Embedding anchor;
  Embedding centroid_sum;
  Embedding centroid;
  std::size_t anchor_count = 0;
  std::size_t centroid_count = 0;
  bool has_manual_anchor = false;
};

/// Decides which person a face belongs to. It lives in memory only, for one thread at a time.
class PersonModel {
 public:
  /// Reads the faces of the persons `p` who meet the SQL condition, none of whom may be in the model yet.
  void load(CatalogConnection& db, std::string_view condition = "TRUE");

  /// Reads all persons into an empty model, as `load` does, but a few ranges of them at once on read connections of
  /// their own. `db` is the write connection, locked so that nobody changes the catalog meanwhile.
  void load_all(CatalogConnection& db);

  void forget(PersonId person);

  bool empty() const { return entries_.empty(); }

  /// Tells the model of a face that was just stored for a person, who may be new.
  void add_face(PersonId person, const Embedding& face);

  /// The person whose centroid the face is most like: only if it is like it enough, is like the anchor too, and no
  /// other person comes close.
  std::optional<PersonId> best_person_match(const Embedding& face, std::span<const PersonId> excluded = {}) const;

 private:
  /// Persons who are not in the model yet, in the order in which their centroids take their places.
  void add_entries(std::vector<std::pair<PersonId, PersonModelEntry>> entries);
  void publish_centroid(PersonId person, const PersonModelEntry& entry);

  std::unordered_map<PersonId, PersonModelEntry> entries_;
  /// By the length of the vectors, which only a change of recogniser makes differ.
  std::map<std::size_t, CentroidTable> centroids_;
};

}  // namespace grove
