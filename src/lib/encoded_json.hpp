#pragma once

#include <string>

namespace vorelith {

// A command's result that its body wrote as JSON text itself, answered as it is: for answers too large to
// build as records before writing them.
struct EncodedJson {
  std::string text;
};

}  // namespace vorelith
