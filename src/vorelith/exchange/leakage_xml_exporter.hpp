#pragma once

// The leakage-model XML: the project's leakage models as database elements for the outside simulator.

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "vorelith/exchange/export_error.hpp"
#include "vorelith/model/model.hpp"

namespace vorelith {

struct LeakageXmlExportResult {
  std::uint64_t model_count = 0;
  std::uint64_t bytes_written = 0;
  std::string file_path;
  std::vector<std::string> warnings;
};
template <>
struct Fields<LeakageXmlExportResult> {
  static constexpr std::string_view name = "LeakageXmlExportResult";
  static constexpr auto list = std::tuple{field("modelCount", &LeakageXmlExportResult::model_count),
                                          field("bytesWritten", &LeakageXmlExportResult::bytes_written),
                                          field("filePath", &LeakageXmlExportResult::file_path),
                                          field("warnings", &LeakageXmlExportResult::warnings)};
};

// 12 decimals with trailing zeros and the point removed; "0" for a value that is not finite. A negative
// value that rounds to zero keeps its sign ("-0").
std::string format_leakage_number(double value);

// Not gated by validation: any project with a model is written, atomically.
std::expected<LeakageXmlExportResult, ExportError> export_leakage_xml(const VorelithProject& project,
                                                                      const std::string& path);

}  // namespace vorelith
