#include "commands/groups.h"
#include "db/asset_query.h"
#include "media/image_adjustments.h"
#include "settings/settings.h"
#include "support/test_catalog.h"
#include "target.h"

namespace grove {
namespace {

/// What the reader accepts, the writer must write so that it reads the same again.
template <class Record>
std::optional<Record> read_and_write_back(const JsonValue& json) {
  const auto record = ignoring_failure([&] { return from_json<Record>(json); });
  if (record) {
    const std::string text = to_json(*record);
    require(to_json(from_json_text<Record>(indent_json(text))) == text, "a record survives writing and reading");
  }
  return record;
}

struct OnePhoto : TestCatalog {
  AssetId photo = seed_asset(db, seed_root(db, "/photos"), "Urlaub/IMG_0042.jpg");
};

}  // namespace

void fuzz(std::string_view input) {
  const auto json = ignoring_failure([&] { return parse_json(input); });
  if (!json) return;

  // Many commands share a key, such as "req", but read a record of their own from it. A bad value is an argument
  // error and nothing worse.
  static const CommandTable commands = all_commands();
  Arguments arguments{.json = *json};
  for (const auto& [name, command] : commands.entries()) {
    arguments.command = name;
    ignoring_failure([&] { command.read_arguments(arguments); });
  }

  // The records that are stored, or that become SQL, go further.
  read_and_write_back<AppSettings>((*json)["settings"]);
  read_and_write_back<ImageAdjustments>((*json)["adjustments"]);
  read_and_write_back<SmartAlbumRules>((*json)["rules"]);

  // Filters are data: no query that can be read may fail.
  static OnePhoto library;
  if (const auto query = read_and_write_back<AssetQuery>((*json)["query"])) run_asset_query(library.db, *query);
}

}  // namespace grove
