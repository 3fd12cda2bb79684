#pragma once

#include <webkit2/webkit2.h>

namespace vorelith {

// Serves local pictures under vorelith-asset://localhost/<percent-encoded absolute path> for the page's
// images (the reference image): read-only, reference-image files only (reference_asset.hpp), anything
// else answered 404 alike.
void register_asset_scheme(WebKitWebContext* context);

}  // namespace vorelith
