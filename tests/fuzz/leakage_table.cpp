// The leakage table import on any text, in both units: the points read go to JSON and back unchanged.

#include <vector>

#include "fuzz/fuzz_checks.hpp"
#include "vorelith/model/model_json.hpp"
#include "vorelith/power/leakage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorelith;
  using namespace vorelith::fuzzing;
  for (const TempUnit unit : {TempUnit::celsius, TempUnit::kelvin}) {
    const auto points = parse_leakage_table(as_text(data, size), unit);
    if (!points) continue;
    const std::string json = to_json(*points);
    require_stable_json(json, "the points' JSON reads back as written");
    const auto back = from_json<std::vector<LeakagePoint>>(json);
    require(back.has_value() && *back == *points, "the points read back equal", json);
  }
  return 0;
}
