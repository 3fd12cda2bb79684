#pragma once

// Saving a project: the project file, the reference image's copy beside it, and the removal of the
// autosave copy that the save makes stale.

#include <expected>
#include <string>

#include "vorelith/model/model.hpp"
#include "vorelith/project/project_file.hpp"

namespace vorelith {

// Writes `project` to `path` through a temporary file, so that a failure leaves any earlier file as it was.
// The text is made first: a project that cannot be written ("format", such as a required number that is
// not finite) changes nothing on disk. Then the image is copied and the file written ("io" on failure),
// and last `path` + ".autosave" is removed if it exists.
std::expected<void, ProjectFileError> save_project(const VorelithProject& project, const std::string& path);

}  // namespace vorelith
