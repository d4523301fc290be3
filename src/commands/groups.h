/*
 * Declares one function for each command group, which adds that group's commands to the table it
 * is given, and the function that calls them all. A new group needs a declaration here and a call
 * in `all_commands`; without that call its commands are answered as not found.
 */
#pragma once

#include "commands/command_table.h"

namespace grove {

// One file of handlers for each group.

void add_ai_commands(CommandTable& table);
void add_album_commands(CommandTable& table);
void add_archive_commands(CommandTable& table);
void add_asset_edit_commands(CommandTable& table);
void add_desktop_commands(CommandTable& table);
void add_export_commands(CommandTable& table);
void add_file_commands(CommandTable& table);
void add_indexing_commands(CommandTable& table);
void add_preview_commands(CommandTable& table);
void add_people_commands(CommandTable& table);
void add_query_commands(CommandTable& table);
void add_root_commands(CommandTable& table);
void add_settings_commands(CommandTable& table);
void add_slideshow_commands(CommandTable& table);
void add_tag_commands(CommandTable& table);
void add_video_commands(CommandTable& table);

/// The table of all groups.
CommandTable all_commands();

}  // namespace grove
