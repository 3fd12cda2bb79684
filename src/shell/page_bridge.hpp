#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

#include "shell/shell.hpp"

// The page's one way to the shell (docs/page-bridge.md): a script injected at document start and the
// script message handler "vorelith" that serves its requests.
namespace vorelith {

void install_page_bridge(WebKitUserContentManager* manager, Shell& shell);

bool page_listens(const Shell& shell, std::string_view event);
// Calls the page's handlers of `event` when it listens to it. A failed emit is ignored.
void emit_page_event(Shell& shell, std::string_view event, std::string_view payload_json);

}  // namespace vorelith
