/*
 * Shows GTK's file choosers and message boxes and turns the answers into paths or a yes or no.
 * Each box is held by a `Dialog`, which runs it in a nested main loop and destroys it on leaving
 * the scope, so other events, even the closing of the parent, can happen in the middle of a
 * function. The save dialog runs in a loop, since a refused replacement leads back to the chooser.
 * Script dialogs are put off to the main loop and answered from there.
 */
#include "shell/dialogs.h"

#include <algorithm>

#include "base/text.h"
#include "platform/files.h"
#include "platform/glib.h"
#include "shell/app_context.h"
#include "shell/main_loop.h"

namespace grove {
namespace {

/// Owns a dialog, which also ends when its parent is destroyed.
class Dialog {
 public:
  // The extra reference keeps the object valid when the parent's end has destroyed the widget, so
  // the destructor and later queries still have something to work on.
  explicit Dialog(GtkWidget* widget) : widget_(retain(widget)) {
    gtk_window_set_destroy_with_parent(GTK_WINDOW(widget), true);
  }
  ~Dialog() { gtk_widget_destroy(widget_.get()); }

  GtkWindow* window() const { return GTK_WINDOW(widget_.get()); }
  GtkFileChooser* chooser() const { return GTK_FILE_CHOOSER(widget_.get()); }

  bool run(GtkResponseType default_response = GTK_RESPONSE_OK) const {
    gtk_dialog_set_default_response(GTK_DIALOG(widget_.get()), default_response);
    // Cancel, Escape, closing the window and destruction during the run all count as no.
    return gtk_dialog_run(GTK_DIALOG(widget_.get())) == GTK_RESPONSE_OK;
  }

 private:
  GObjectPtr<GtkWidget> widget_;
};

/// One of GTK's own texts, in the desktop's language like the rest of its dialogs.
const char* gtk_text(const char* text) {
  return g_dgettext("gtk30", text);
}

bool show_message(GtkWindow* parent, GtkButtonsType buttons, const std::string& text,
                  GtkResponseType default_response) {
  const GtkMessageType type = buttons == GTK_BUTTONS_OK ? GTK_MESSAGE_INFO : GTK_MESSAGE_QUESTION;
  // The text goes in as an argument to "%s", so a percent sign in a file name or page message is
  // shown as it is.
  const Dialog box(gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, type, buttons, "%s", text.c_str()));
  gtk_window_set_title(box.window(), kProductName);
  return box.run(default_response);
}

/// GTK's patterns mind case, and cameras write ".JPG".
std::string any_case_pattern(std::string_view extension) {
  // "jpg" becomes "*.[jJ][pP][gG]"; a digit just stands twice, as in "[44]".
  std::string pattern = "*.";
  for (const char letter : extension)
    pattern += fmt::format("[{}{}]", g_ascii_tolower(letter), g_ascii_toupper(letter));
  return pattern;
}

GtkWidget* create_chooser(GtkWindow* parent, GtkFileChooserAction action, const DialogOptions& options) {
  const char* accept = action == GTK_FILE_CHOOSER_ACTION_SAVE ? "_Save" : "_Open";
  GtkWidget* widget = gtk_file_chooser_dialog_new(options.title.c_str(), parent, action, gtk_text("_Cancel"),
                                                  GTK_RESPONSE_CANCEL, gtk_text(accept), GTK_RESPONSE_OK, nullptr);
  for (const DialogFilter& wanted : options.filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, wanted.name.c_str());
    for (const std::string& extension : wanted.extensions)
      gtk_file_filter_add_pattern(filter, any_case_pattern(extension).c_str());
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(widget), filter);
  }
  const Path suggested = options.defaultPath;
  // A relative or empty default names no folder to start in, so the home folder is used;
  // "/a/b.jpg" opens "/a".
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(widget),
                                      suggested.is_absolute() ? suggested.parent_path().c_str() : g_get_home_dir());
  return widget;
}

/// The chosen name, with the selected filter's extension added unless it has one of any filter.
std::string chosen_name_with_extension(GtkFileChooser* chooser, const std::vector<DialogFilter>& filters) {
  const GTextPtr chosen(gtk_file_chooser_get_filename(chooser));
  if (!chosen) return {};
  const std::string extension = to_ascii_lower(file_extension(chosen.get()).value_or(""));
  GtkFileFilter* selected = gtk_file_chooser_get_filter(chooser);

  std::string suffix;
  // With the filters PNG (png) and JPEG (jpg, jpeg) and JPEG selected, "a" becomes "a.jpg" and
  // "a.b" becomes "a.b.jpg", while "a.PNG" stays. The suffix is only noted here, because a later
  // filter may still know the extension.
  for (const DialogFilter& filter : filters) {
    if (std::ranges::count(filter.extensions, extension) > 0) return chosen.get();
    if (selected && filter.name == gtk_file_filter_get_name(selected) && !filter.extensions.empty())
      suffix = "." + filter.extensions.front();
  }
  return chosen.get() + suffix;
}

bool may_replace(GtkWindow* parent, const Path& file) {
  // The text must match GTK's own letter for letter, two spaces included, to be found in its
  // catalogue, so the name goes in after the translation. File names can be any bytes, but GTK
  // shows only UTF-8.
  const std::string question = replace_all(gtk_text("A file named “%s” already exists.  Do you want to replace it?"),
                                           "%s", to_valid_utf8(file.filename().native()));
  // Cancel is the default, so a hasty Enter does not overwrite.
  return show_message(parent, GTK_BUTTONS_OK_CANCEL, question, GTK_RESPONSE_CANCEL);
}

}  // namespace

std::vector<std::string> choose_to_open(GtkWindow* parent, const DialogOptions& options) {
  const Dialog dialog(create_chooser(
      parent, options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN, options));
  gtk_file_chooser_set_select_multiple(dialog.chooser(), options.multiple);
  if (!dialog.run()) return {};

  std::vector<std::string> paths;
  const Owned<GSList, g_slist_free> names(gtk_file_chooser_get_filenames(dialog.chooser()));
  // `g_slist_free` frees the list alone; each name is freed by its own `GTextPtr`.
  for (const GSList* name = names.get(); name; name = name->next)
    paths.emplace_back(GTextPtr(static_cast<char*>(name->data)).get());
  return paths;
}

std::optional<std::string> choose_to_save(GtkWindow* parent, const DialogOptions& options) {
  const Dialog dialog(create_chooser(parent, GTK_FILE_CHOOSER_ACTION_SAVE, options));
  gtk_file_chooser_set_current_name(dialog.chooser(), Path(options.defaultPath).filename().c_str());

  // GTK's own question would be about the name before it has its extension.
  while (dialog.run()) {
    std::string path = chosen_name_with_extension(dialog.chooser(), options.filters);
    // An empty name or a refused replacement falls through and shows the chooser again.
    if (!path.empty() && (!try_file_status(path, Links::keep) || may_replace(dialog.window(), path))) return path;
    // The window may have been closed during the question, and the chooser with it.
    if (!gtk_widget_get_visible(GTK_WIDGET(dialog.window()))) break;
  }
  return std::nullopt;
}

bool show_script_dialog(GtkWindow* parent, WebKitScriptDialog* dialog) {
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
  const bool is_question = type == WEBKIT_SCRIPT_DIALOG_CONFIRM;
  // WebKit handles the other kinds itself when told false.
  if (!is_question && type != WEBKIT_SCRIPT_DIALOG_ALERT) return false;

  // Not from within WebKit's signal, where a nested main loop would hold up its other messages.
  post_to_main_loop(
      [parent, is_question,
       kept = std::shared_ptr<WebKitScriptDialog>(webkit_script_dialog_ref(dialog), webkit_script_dialog_unref)] {
        const bool confirmed = show_message(parent, is_question ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK,
                                            webkit_script_dialog_get_message(kept.get()), GTK_RESPONSE_OK);
        // Closing lets the page's script go on, so the answer must be set before it.
        if (is_question) webkit_script_dialog_confirm_set_confirmed(kept.get(), confirmed);
        webkit_script_dialog_close(kept.get());
      });
  return true;
}

}  // namespace grove
