#pragma once

// One request line of the dispatch driver and its answer line:
//   in:  {"cmd": NAME, "args": {...}}
//   out: {"ok": RESULT} | {"err": REJECTION} | {"notFound": TEXT}
// The arguments are handed over as the exact text of the request, so number forms and key order survive.

#include <string>
#include <string_view>

namespace vorelith {

// The answer line (without its line end) to one request line.
std::string answer_request_line(std::string_view line);

}  // namespace vorelith
