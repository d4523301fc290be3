/*
 * Finds commands and arguments by name and refuses duplicates of both: a repeated argument key
 * fails the call, a repeated command name throws while the table is being filled.
 */
#include "commands/command_table.h"

#include <algorithm>

namespace grove {

const JsonValue* Arguments::find_once(std::string_view key) const {
  const auto* members = json.get_if<JsonValue::Object>();
  // Only the key asked for is counted: `{"a":1,"a":2,"b":3}` fails when `a` is read, but not when
  // `b` is.
  if (members && std::ranges::count(*members, key, &JsonMember::key) > 1) fail("duplicate field `{}`", key);
  return json.find(key);
}

const CommandEntry* CommandTable::find(std::string_view name) const {
  const auto entry = entries_.find(name);
  return entry == entries_.end() ? nullptr : &entry->second;
}

CommandEntry& CommandTable::insert(std::string_view name, CommandEntry entry) {
  const auto [position, is_new] = entries_.emplace(name, std::move(entry));
  if (!is_new) throw std::logic_error(fmt::format("command {} is registered twice", name));
  // Map entries do not move, so this reference stays good for `on_fault` while further commands
  // are added.
  return position->second;
}

}  // namespace grove
