/*
 * Makes the names of exported files and keeps them apart. `export_file_name` derives a stem and an
 * extension from the source. `NameCounter` then numbers a name until the caller's test accepts it,
 * be that a look into a folder or a set of the names already used in an archive.
 */
#include "export/file_names.h"

#include "base/text.h"
#include "export/timestamps.h"
#include "platform/files.h"

namespace grove {

std::string ExportName::numbered(std::uint64_t number) const {
  return number == 1 ? fmt::format("{}.{}", stem, extension) : fmt::format("{}_{}.{}", stem, number, extension);
}

ExportName export_file_name(const Path& path, Epoch taken_at, std::string_view filename_pattern) {
  ExportName name{path.has_filename() ? to_valid_utf8(path.stem().native()) : "export",
                  to_lower(to_valid_utf8(file_extension(path).value_or("jpg")))};
  const auto taken = filename_pattern == "date_prefix" && taken_at != 0 ? to_utc(taken_at) : std::nullopt;
  // A stem that already begins with the date is not dated twice.
  if (taken && !name.stem.starts_with(date_stamp(*taken))) name.stem = date_stamp(*taken) + "_" + name.stem;
  return name;
}

Path unique_output_path(const OpenFolder& folder, const ExportName& name) {
  const auto is_free = [&](const std::string& candidate) { return !folder.status(candidate); };
  return folder.path() / NameCounter().first_taken("", name, is_free);
}

std::string NameCounter::first_taken(const std::string& key, const ExportName& name,
                                     const std::function<bool(const std::string&)>& take) {
  // A new key starts at 0, so the plain name is offered first. After "a_2.jpg" was taken, the next
  // call begins with "a_3.jpg".
  std::uint64_t& last = last_taken_[key];
  std::uint64_t number = last + 1;
  while (!take(name.numbered(number))) ++number;
  last = number;
  return name.numbered(number);
}

std::string EntryNames::unique_entry_name(const ExportName& name) {
  // "A.jpg" and "a.jpg" share a key and become "A.jpg" and "a_2.jpg". The set is needed besides
  // the count, since a source may itself be called "a_2.jpg"; its insert both tests and reserves.
  return counter_.first_taken(to_lower(name.numbered()), name, [&](const std::string& candidate) {
    return lower_case_names_.insert(to_lower(candidate)).second;
  });
}

}  // namespace grove
