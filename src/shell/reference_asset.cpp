/*
 * Builds the asset scheme's answer: a relative path or a failed image read yields the default
 * refused value, else status 200, the path's MIME type and the bytes.
 */
#include "shell/reference_asset.hpp"

#include <filesystem>
#include <string>
#include <utility>

#include "vorelith/project/reference_image.hpp"

namespace vorelith {

ReferenceAsset read_reference_asset(std::string_view path) {
  if (!std::filesystem::path(path).is_absolute()) return {};
  auto bytes = read_reference_image_bytes(std::string(path));
  if (!bytes) return {};
  return ReferenceAsset{kAssetServedStatus, image_mime_type(path), std::move(*bytes)};
}

}  // namespace vorelith
