/*
 * Builds the frameless top-level window and ties its destruction to the end of the event loop.
 * create_main_window sets the window's size, centring, minimum size and icon, and connects
 * on_destroyed with the Shell, which clears the shell's window and view pointers before quitting
 * gtk_main.
 */
#include "shell/main_window.hpp"

#include <string>

#include "shell/app_description.hpp"
#include "shell/window_icon.hpp"

namespace vorelith {
namespace {

void on_destroyed(GtkWidget*, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  // Cleared first, so code that still runs after destruction, such as emit_page_event checking the
  // view, finds no widget.
  shell.window = nullptr;
  shell.view = nullptr;
  gtk_main_quit();
}

}  // namespace

GtkWindow* create_main_window(Shell& shell) {
  auto* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window, std::string(kMainWindowTitle).c_str());
  gtk_window_set_role(window, "main");
  gtk_window_set_decorated(window, FALSE);
  gtk_window_set_default_size(window, kMainWindowWidthPx, kMainWindowHeightPx);
  GdkGeometry hints{};
  hints.min_width = kMainWindowMinWidthPx;
  hints.min_height = kMainWindowMinHeightPx;
  gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);

  g_autoptr(GdkPixbuf) icon = render_window_icon();
  gtk_window_set_icon(window, icon);

  g_signal_connect(window, "destroy", G_CALLBACK(on_destroyed), &shell);
  return window;
}

}  // namespace vorelith
