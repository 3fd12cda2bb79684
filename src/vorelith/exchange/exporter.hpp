#pragma once

// The region-table CSV export: the power map that the outside simulator reads, one row per region.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "vorelith/exchange/export_error.hpp"
#include "vorelith/model/model.hpp"

namespace vorelith {

struct CsvExportResult {
  std::uint64_t region_count = 0;
  std::uint64_t vertex_columns = 0;
  std::uint64_t bytes_written = 0;
  std::string file_path;
};
template <>
struct Fields<CsvExportResult> {
  static constexpr std::string_view name = "CsvExportResult";
  static constexpr auto list = std::tuple{field("regionCount", &CsvExportResult::region_count),
                                          field("vertexColumns", &CsvExportResult::vertex_columns),
                                          field("bytesWritten", &CsvExportResult::bytes_written),
                                          field("filePath", &CsvExportResult::file_path)};
};

// A text holding a comma, a double quote, LF or CR between double quotes with inner quotes doubled; any
// other text unchanged.
std::string csv_quote_field(std::string_view text);

// 6 (or 9) decimals with trailing zeros and the point removed, and no minus sign on a value that rounds to 0.
std::string format_fixed6(double value);
std::string format_fixed9(double value);

// The read-back check of a written table (its final line ends included) against the regions: the record
// count, then each region's name, priority, vertex count and vertices; the first difference is the error.
std::expected<void, ExportError> verify_region_table(std::string_view text,
                                                     const std::vector<DieRegion>& regions, bool has_header);

// Refuses a project with validation errors. With `verify_roundtrip` the written file is read back and must
// match the project before it replaces whatever was at `path`.
std::expected<CsvExportResult, ExportError> export_csv(const VorelithProject& project,
                                                       const std::string& path, const ExportOptions& options);

}  // namespace vorelith
