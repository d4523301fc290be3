#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "export/export_records.h"
#include "platform/open_folder.h"

namespace grove {

struct ExportName {
  std::string stem;
  std::string extension;

  /// "a.jpg" for 1, then "a_2.jpg", "a_3.jpg" and so on.
  std::string numbered(std::uint64_t number = 1) const;
};

/// The source's stem, behind its capture date (in UTC) if the pattern asks for that, and its extension in lower case.
ExportName export_file_name(const Path& path, Epoch taken_at, std::string_view filename_pattern);

/// The first numbering of `name` that is free in `folder`. It reserves nothing.
Path unique_output_path(const OpenFolder& folder, const ExportName& name);

/// Remembers how far each name has been numbered, so that many files of one name do not each count up from 1.
class NameCounter {
 public:
  /// Offers the numberings of `name` until `take` accepts one, and answers that. Names with one `key` share their
  /// count.
  std::string first_taken(const std::string& key, const ExportName& name,
                          const std::function<bool(const std::string&)>& take);

 private:
  std::unordered_map<std::string, std::uint64_t> last_taken_;
};

/// The names in one archive. They differ by more than case, since it may be unpacked where case does not count.
class EntryNames {
 public:
  std::string unique_entry_name(const ExportName& name);

 private:
  NameCounter counter_;
  std::unordered_set<std::string> lower_case_names_;
};

}  // namespace grove
