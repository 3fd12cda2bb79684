#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace vorelith {

// The largest picture the asset scheme serves: the reference image's limit (25 × 1024 × 1024 bytes).
inline constexpr std::uintmax_t kReferenceAssetMaxBytes = 26'214'400;

enum class AssetRefusal {
  forbidden,  // not a path or a kind of file that the scheme serves
  not_found,  // no regular file there, or it cannot be read
};

struct ReferenceAsset {
  std::string_view content_type;
  std::string bytes;
};

// Reads the local picture at the absolute `path` for the asset scheme: only regular files named with a
// reference-image extension (png, jpg, jpeg, webp, bmp, gif; lower case) and at most the size limit.
std::expected<ReferenceAsset, AssetRefusal> read_reference_asset(std::string_view path);

}  // namespace vorelith
