#pragma once

// The ECXML export: the die as one silicon block and each region as a flat power source over its bounding
// box, centred on the die's origin, for the outside simulator.

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "vorelith/exchange/export_error.hpp"
#include "vorelith/model/model.hpp"

namespace vorelith {

struct EcxmlExportResult {
  std::uint64_t region_count = 0;
  std::uint64_t bytes_written = 0;
  std::string file_path;
  std::vector<std::string> warnings;
};
template <>
struct Fields<EcxmlExportResult> {
  static constexpr std::string_view name = "EcxmlExportResult";
  static constexpr auto list = std::tuple{field("regionCount", &EcxmlExportResult::region_count),
                                          field("bytesWritten", &EcxmlExportResult::bytes_written),
                                          field("filePath", &EcxmlExportResult::file_path),
                                          field("warnings", &EcxmlExportResult::warnings)};
};

// Refuses a project with validation errors; warns about each region that is not an axis-aligned rectangle.
std::expected<EcxmlExportResult, ExportError> export_ecxml(const VorelithProject& project,
                                                           const std::string& path);

}  // namespace vorelith
