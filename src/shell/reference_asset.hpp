#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vorelith {

inline constexpr unsigned kAssetServedStatus = 200;
// Every refusal answers alike, so that the page learns nothing of a path that it may not read.
inline constexpr unsigned kAssetRefusedStatus = 404;

struct ReferenceAsset {
  unsigned status = kAssetRefusedStatus;
  std::string_view content_type;
  std::vector<std::uint8_t> bytes;
};

// The asset scheme's answer for the local picture at the absolute `path`, by the reference image's own
// rules (reference_image.hpp): a regular file with a supported extension whose bytes are a supported
// picture, no larger than the limit, is served; anything else is refused with the one status and no body,
// whether the file is missing or is there and refused.
ReferenceAsset read_reference_asset(std::string_view path);

}  // namespace vorelith
