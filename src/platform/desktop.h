#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/paths.h"
#include "platform/process.h"

// Hands things to the user's other programs, which then live on by themselves. Any thread; these calls may wait for the
// session bus, and fail with the desktop's own text.

namespace grove {

/// Opens an address in the program registered for its scheme.
void open_uri(const std::string& uri);

/// Opens a file in its default program, or a folder in the file manager.
void open_path(const Path& path);

/// Shows the item selected in the file manager. With one that cannot select, opens the item's folder.
void reveal_path(const Path& path);

/// Starts a program that, unlike a `ChildProcess`, may outlive us. Answers whether it succeeded if it ends within
/// `patience`, and none while it runs.
std::optional<bool> launch_program(const Command& command, std::chrono::milliseconds patience = {});

/// The command line of the program that handles `mailto:` addresses. Never fails.
std::optional<std::string> default_mail_command_line();

/// Whether `open_path` would show an .eml file as a message, rather than as text in an editor. Never fails.
bool can_open_mail_messages();

}  // namespace grove
