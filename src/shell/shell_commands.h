#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

#include "commands/answer.h"
#include "commands/asset_scope.h"

namespace grove {

/// Whether the name is that of a command of the shell itself, "plugin:<group>|<command>", granted or not.
bool is_shell_command(std::string_view name);

/// Runs one of the few shell commands that the page is granted, and refuses any other. Main thread only; it may wait
/// for the user, with the main loop going on. The files that the user chooses to open join `assets`.
Answer run_shell_command(WebKitWebView* view, AssetScope& assets, std::string_view name,
                         std::string_view arguments_json);

/// Has the page send clicks on links that ask for another window to the desktop's browser or mail program.
void install_link_opener(WebKitUserContentManager* content);

}  // namespace grove
