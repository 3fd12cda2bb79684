#pragma once

#include <webkit2/webkit2.h>

#include <expected>
#include <string>

namespace vorelith {

// Serves the front end compiled into the program under vorelith://app/, each file with its Content-Type
// and the content-security policy. Fails when the compiled-in front end has no entry page.
std::expected<void, std::string> register_app_scheme(WebKitWebContext* context);

}  // namespace vorelith
