/*
 * Builds the one command table by letting each group add its entries; their order does not matter,
 * since commands are found by name, but a name used twice throws here.
 */
#include "commands/groups.h"

namespace grove {

CommandTable all_commands() {
  CommandTable table;
  add_ai_commands(table);
  add_album_commands(table);
  add_archive_commands(table);
  add_asset_edit_commands(table);
  add_desktop_commands(table);
  add_export_commands(table);
  add_file_commands(table);
  add_indexing_commands(table);
  add_preview_commands(table);
  add_people_commands(table);
  add_query_commands(table);
  add_root_commands(table);
  add_settings_commands(table);
  add_slideshow_commands(table);
  add_tag_commands(table);
  add_video_commands(table);
  return table;
}

}  // namespace grove
