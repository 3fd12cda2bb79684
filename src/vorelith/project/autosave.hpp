#pragma once

// Whether a project file's autosave copy should be offered before the file is opened.

#include <optional>
#include <string>

#include "vorelith/model/model.hpp"

namespace vorelith {

// None when the autosave copy's information cannot be read (above all: there is none). Otherwise the copy
// should be offered when the project file's information cannot be read, or the file's modification time lies
// before 1970, or, the copy's time not lying before 1970, the file's time in whole seconds since 1970 is
// earlier than the copy's.
std::optional<AutosaveStatus> check_autosave(const std::string& path);

}  // namespace vorelith
