/*
 * Routes both ways a window closes to the page: the window manager's delete-event and the view's
 * close signal. While the page listens for the close event it is told and the window stays;
 * otherwise the delete-event proceeds and the view's close destroys the main window.
 */
#include "shell/close_request.hpp"

#include "shell/app_description.hpp"
#include "shell/page_bridge.hpp"
#include "shell/window_controls.hpp"

namespace vorelith {
namespace {

// True when the page has been told and the window is to stay open.
bool ask_page_to_close(Shell& shell) {
  if (!page_listens(shell, kCloseRequestedEvent)) return false;
  emit_page_event(shell, kCloseRequestedEvent, "null");
  return true;
}

void on_view_close(WebKitWebView*, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  if (!ask_page_to_close(shell)) destroy_main_window(shell);
}

}  // namespace

gboolean handle_window_event(GtkWidget*, GdkEvent*, gpointer data) {
  // Returning TRUE stops GTK's default delete handling, which would destroy the window.
  return ask_page_to_close(*static_cast<Shell*>(data)) ? TRUE : FALSE;
}

void install_close_request_handling(Shell& shell) {
  g_signal_connect(shell.window, "delete-event", G_CALLBACK(handle_window_event), &shell);
  g_signal_connect(shell.view, "close", G_CALLBACK(on_view_close), &shell);
}

}  // namespace vorelith
