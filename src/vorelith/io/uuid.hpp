#pragma once

#include <string>

namespace vorelith {

// A random UUID version 4 in hyphenated lower-case form.
std::string new_uuid_v4();

}  // namespace vorelith
