#include "shell/printing.h"

#include <gtk/gtkunixprint.h>

#include "base/failure.h"
#include "platform/glib.h"
#include "shell/main_loop.h"
#include "shell/web_view.h"

namespace grove {
namespace {

constexpr double kShortSideMm = 210;
constexpr double kLongSideMm = 297;
constexpr double kMarginMm = 10;

/// WebKit ignores the page's `@page` rule, and prints nothing on a paper that is turned. So landscape is a wide paper.
GObjectPtr<GtkPageSetup> page_setup_for(PaperOrientation orientation) {
  const Owned<GtkPaperSize, gtk_paper_size_free> paper(
      orientation == PaperOrientation::portrait
          ? gtk_paper_size_new(GTK_PAPER_NAME_A4)
          : gtk_paper_size_new_custom("custom_a4_landscape", "A4", kLongSideMm, kShortSideMm, GTK_UNIT_MM));
  GObjectPtr<GtkPageSetup> setup(gtk_page_setup_new());
  gtk_page_setup_set_paper_size(setup.get(), paper.get());
  for (const auto set_margin : {gtk_page_setup_set_top_margin, gtk_page_setup_set_bottom_margin,
                                gtk_page_setup_set_left_margin, gtk_page_setup_set_right_margin})
    set_margin(setup.get(), kMarginMm, GTK_UNIT_MM);
  return setup;
}

/// Null when cancelled. WebKit's own dialog would offer other papers, and put its choice in place of ours.
GObjectPtr<GtkPrintSettings> choose_printer(GtkWindow* parent, GtkPageSetup* setup) {
  const Owned<GtkWidget, gtk_widget_destroy> widget(gtk_print_unix_dialog_new(nullptr, parent));
  GtkPrintUnixDialog* dialog = GTK_PRINT_UNIX_DIALOG(widget.get());
  gtk_print_unix_dialog_set_page_setup(dialog, setup);
  gtk_print_unix_dialog_set_manual_capabilities(dialog, GTK_PRINT_CAPABILITY_GENERATE_PDF);
  if (gtk_dialog_run(GTK_DIALOG(dialog)) != GTK_RESPONSE_OK) return nullptr;
  return GObjectPtr<GtkPrintSettings>(gtk_print_unix_dialog_get_settings(dialog));
}

struct PrintOutcome {
  bool finished = false;
  std::optional<std::string> error;
};

}  // namespace

void print_on_a4(WebKitWebView* view, PaperOrientation orientation) {
  const auto setup = page_setup_for(orientation);
  const auto settings = choose_printer(window_of(view), setup.get());
  if (!settings) return;

  const GObjectPtr<WebKitPrintOperation> job(webkit_print_operation_new(view));
  webkit_print_operation_set_page_setup(job.get(), setup.get());
  webkit_print_operation_set_print_settings(job.get(), settings.get());
  const auto outcome = std::make_shared<PrintOutcome>();
  connect_signal<void, GError*>(job.get(), "failed", [outcome](GError* error) { outcome->error = error->message; });
  connect_signal<void>(job.get(), "finished", [outcome] { outcome->finished = true; });
  webkit_print_operation_print(job.get());

  // An iteration answers true once the program is closing.
  while (!outcome->finished && !gtk_main_iteration()) continue;
  if (outcome->error) throw Failure(*outcome->error);
}

}  // namespace grove
