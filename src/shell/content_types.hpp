#pragma once

#include <string_view>

namespace vorelith {

// The Content-Type of one of the page's own files, by its extension; "application/octet-stream" when the
// extension is not one the front end's build produces.
std::string_view page_asset_content_type(std::string_view path);

}  // namespace vorelith
