#pragma once

#include <webkit2/webkit2.h>

#include "shell/shell.hpp"

namespace vorelith {

// Paints the window and the web view in the page's background colour of the last run, so that the
// window shows it before the page's first paint instead of the toolkit's own light grey.
void show_remembered_background(Shell& shell);

// Installs the shell's own script, in a script world of its own that the page cannot reach, which reports
// the page's background colour whenever the theme changes; the shell keeps it for the next start.
void remember_page_background(WebKitUserContentManager* manager, Shell& shell);

}  // namespace vorelith
