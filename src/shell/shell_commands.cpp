/*
 * Runs the commands that need the desktop: file dialogs, opening a URL and printing.
 * `run_shell_command` finds the function in `kGranted`, gives it the parsed arguments and returns
 * its JSON text, or the message of its exception as a failed answer. The injected click script
 * comes in by the same way, as an `open_url` call.
 */
#include "shell/shell_commands.h"

#include <algorithm>

#include "commands/command_table.h"
#include "shell/dialogs.h"
#include "shell/printing.h"
#include "shell/web_view.h"

namespace grove {
namespace {

// Compared as case-sensitive prefixes; `link.href` already has its scheme in lower case. The
// script below lists the same four schemes, so change both together.
constexpr std::string_view kOpenableUrls[] = {"http://", "https://", "mailto:", "tel:"};

// The listener sits on the window, so the page's own handlers on the link run first, and a click
// that they cancelled is left alone. A plain click on a link without `_blank` stays with the page;
// with Ctrl or Shift it goes to the desktop.
constexpr const char* kLinkOpenerScript = R"js(
  addEventListener('click', (event) => {
    const link = event.target.closest?.('a[href]');
    if (!link || event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    if (link.target !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    if (!['http:', 'https:', 'mailto:', 'tel:'].includes(link.protocol)) return;
    event.preventDefault();
    const call = { command: 'plugin:opener|open_url', args: JSON.stringify({ url: link.href }) };
    webkit.messageHandlers.ipc.postMessage(call).catch(console.error);
  });)js";

std::string open_dialog(WebKitWebView* view, AssetScope& assets, const Arguments& arguments) {
  const auto options = arguments.read<DialogOptions>("options");
  const auto paths = choose_to_open(window_of(view), options);
  if (paths.empty()) return "null";
  // The page plays the music that the user chooses, file by file or by folder.
  for (const std::string& path : paths) {
    // The paths join the scope before the answer leaves, so the page can ask for them as soon as
    // it has it.
    if (options.directory)
      assets.add_chosen_folder(path);
    else
      assets.add_chosen_file(path);
  }
  // The shape follows the option and not the number chosen: one file gives `["/m/a.ogg"]` with
  // `multiple` and `"/m/a.ogg"` without.
  return options.multiple ? to_json(paths) : to_json(paths.front());
}

// The scope is not used: a path named for saving does not join it.
std::string save_dialog(WebKitWebView* view, AssetScope&, const Arguments& arguments) {
  return to_json(choose_to_save(window_of(view), arguments.read<DialogOptions>("options")));
}

std::string open_url(WebKitWebView*, AssetScope&, const Arguments& arguments) {
  const auto url = arguments.read<std::string>("url");
  if (std::ranges::none_of(kOpenableUrls, [&](std::string_view start) { return url.starts_with(start); }))
    fail("Not allowed to open url {}", url);
  // Nothing waits for the launch, so the answer says that it was asked for, not that it succeeded.
  g_app_info_launch_default_for_uri_async(url.c_str(), nullptr, nullptr, nullptr, nullptr);
  return "null";
}

// A cancelled print also answers "null"; a failed job throws and becomes a failed answer.
std::string print(WebKitWebView* view, AssetScope&, const Arguments& arguments) {
  print_on_a4(view, arguments.read<bool>("landscape") ? PaperOrientation::landscape : PaperOrientation::portrait);
  return "null";
}

struct ShellCommand {
  std::string_view name;
  std::string (*run)(WebKitWebView*, AssetScope&, const Arguments&);
};

constexpr ShellCommand kGranted[] = {
    {"plugin:dialog|open", open_dialog},
    {"plugin:dialog|save", save_dialog},
    {"plugin:opener|open_url", open_url},
    {"plugin:webview|print", print},
};

}  // namespace

// Claims the whole prefix, so a name that is not in `kGranted` is refused by the shell and never
// reaches the application.
bool is_shell_command(std::string_view name) {
  return name.starts_with("plugin:");
}

Answer run_shell_command(WebKitWebView* view, AssetScope& assets, std::string_view name,
                         std::string_view arguments_json) {
  const auto* command = std::ranges::find(kGranted, name, &ShellCommand::name);
  if (command == std::end(kGranted)) return {false, fmt::format("Command {} not allowed", name)};
  try {
    // Parsing happens inside the `try`, so malformed arguments give a failed answer too.
    return {true, command->run(view, assets, {name, parse_json(arguments_json)})};
  } catch (const std::exception& error) {
    return {false, error.what()};
  }
}

void install_link_opener(WebKitUserContentManager* content) {
  const Owned<WebKitUserScript, webkit_user_script_unref> script(
      webkit_user_script_new(kLinkOpenerScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
  // The manager takes a reference of its own, and ours goes with `script`.
  webkit_user_content_manager_add_script(content, script.get());
}

}  // namespace grove
