#pragma once

#include <gtk/gtk.h>

#include "shell/shell.hpp"

namespace vorelith {

// The one main window: frameless, 1440 × 900 at start, no smaller than 1100 × 700, centred, with the
// program's icon. Destroying it ends the event loop.
GtkWindow* create_main_window(Shell& shell);

}  // namespace vorelith
