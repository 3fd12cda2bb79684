#pragma once

// The reference image's copy beside the project file: the copy-name rule and the copy itself.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "vorelith/io/fs.hpp"
#include "vorelith/model/model.hpp"

namespace vorelith {

// The copy's name for a project file whose name has the stem `stem`: the image's `fileName` (its last
// segment only), else "<stem>_reference.<extension>" with the extension of the source's file name ("png"
// without one) when `sourcePath` names a file fit to be the reference image (is_reference_picture); else
// none.
std::optional<std::string> reference_image_file_name(const ReferenceImage& image, std::string_view stem);

// Copies the image's source to `destination`, unless the source is not fit to be the reference image
// (is_reference_picture) or both paths name the same file (by their texts or by the file system). An existing
// destination is never replaced: holding the source's bytes it needs no copy, holding others it fails the
// copy.
std::expected<void, FsError> copy_reference_image(const ReferenceImage& image,
                                                  const std::string& destination);

}  // namespace vorelith
