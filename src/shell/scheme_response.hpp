#pragma once

#include <webkit2/webkit2.h>

#include <string_view>
#include <utility>
#include <vector>

namespace vorelith {

using HeaderList = std::vector<std::pair<std::string_view, std::string_view>>;

// Finishes a custom-scheme request with `status`, `headers` (which replace WebKit's own) and `body`.
void finish_scheme_request(WebKitURISchemeRequest* request, guint status, const HeaderList& headers,
                           GBytes* body);

}  // namespace vorelith
