#include "shell/reference_asset.hpp"

#include <filesystem>
#include <string>
#include <utility>

#include "vorelith/project/reference_image.hpp"

namespace vorelith {

std::expected<ReferenceAsset, AssetRefusal> read_reference_asset(std::string_view path) {
  if (!std::filesystem::path(path).is_absolute()) return std::unexpected(AssetRefusal::forbidden);
  auto bytes = read_reference_image_bytes(std::string(path));
  if (!bytes) {
    return std::unexpected(bytes.error().kind == ReferenceImageError::Kind::io ? AssetRefusal::not_found
                                                                               : AssetRefusal::forbidden);
  }
  return ReferenceAsset{image_mime_type(path), std::move(*bytes)};
}

}  // namespace vorelith
