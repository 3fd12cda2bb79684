#pragma once

#include <webkit2/webkit2.h>

#include <expected>
#include <string>

#include "shell/shell.hpp"

namespace vorelith {

// The folder of the program's own data under a base folder of the user's (data, cache): the application id.
std::string app_folder(const char* base);

// The main view: its own web context with persistent local storage under the application id, the app
// and asset schemes, the page bridge, navigation kept on the app origin and no file drops.
std::expected<WebKitWebView*, std::string> create_web_view(Shell& shell);

// Loads the entry page of the compiled-in front end.
void load_entry_page(Shell& shell);

}  // namespace vorelith
