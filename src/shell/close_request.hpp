#pragma once

#include <gtk/gtk.h>

#include "shell/shell.hpp"

namespace vorelith {

// The window-event handler (the main window's delete-event): reacts to close requests only. While the
// page listens for the close event, the close is cancelled and the page is told; the page then decides
// (it destroys the window, or asks about unsaved changes first). A page that never listened (it failed
// to load) cannot decide, so the window closes.
gboolean handle_window_event(GtkWidget* window, GdkEvent* event, gpointer shell);

// Routes the system's close requests and the web view's own (window.close()) to the page.
void install_close_request_handling(Shell& shell);

}  // namespace vorelith
