#pragma once

#include <cstdint>
#include <expected>
#include <string_view>
#include <vector>

namespace vorelith {

enum class AssetRefusal {
  forbidden,  // not a path or a kind of file that the scheme serves
  not_found,  // no regular file there, or it cannot be read
};

struct ReferenceAsset {
  std::string_view content_type;
  std::vector<std::uint8_t> bytes;
};

// Reads the local picture at the absolute `path` for the asset scheme, by the reference image's own rules
// (reference_image.hpp): a regular file with a supported extension, no larger than the limit.
std::expected<ReferenceAsset, AssetRefusal> read_reference_asset(std::string_view path);

}  // namespace vorelith
