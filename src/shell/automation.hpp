#pragma once

#include <webkit2/webkit2.h>

#include "shell/shell.hpp"

namespace vorelith {

// Lets WebKitWebDriver drive the main view: only called when the driver started the program.
void allow_automation(WebKitWebContext* context, Shell& shell);

}  // namespace vorelith
