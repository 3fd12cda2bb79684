#pragma once

// The region-table CSV import: regions for the open project, or a whole new project built from a table.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vorelith/model/model.hpp"

namespace vorelith {

// A data row that cannot be read; rows count from 1 at the header.
struct CsvRowError {
  std::uint64_t row = 0;
  std::string message;
};

struct CsvNoRegions {};

// A file that could not be read (the system's text, "Not a regular file", or text that is not UTF-8), or a
// CSV-reader failure.
struct CsvImportMessage {
  std::string text;
};

using CsvImportError = std::variant<CsvRowError, CsvNoRegions, CsvImportMessage>;

std::string csv_import_error_text(const CsvImportError& error);

struct CsvImportResult {
  std::uint64_t region_count = 0;
  std::vector<DieRegion> regions;
  std::vector<std::string> warnings;
};
template <>
struct Fields<CsvImportResult> {
  static constexpr std::string_view name = "CsvImportResult";
  static constexpr auto list =
      std::tuple{field("regionCount", &CsvImportResult::region_count),
                 field("regions", &CsvImportResult::regions), field("warnings", &CsvImportResult::warnings)};
};

struct CsvProjectImportResult {
  VorelithProject project;
  std::uint64_t region_count = 0;
  std::vector<std::string> warnings;
};
template <>
struct Fields<CsvProjectImportResult> {
  static constexpr std::string_view name = "CsvProjectImportResult";
  static constexpr auto list = std::tuple{field("project", &CsvProjectImportResult::project),
                                          field("regionCount", &CsvProjectImportResult::region_count),
                                          field("warnings", &CsvProjectImportResult::warnings)};
};

// The regions of the table, each bound by name to the first of `models` that matches it. A region name
// longer than kMaxNameBytes refuses the table.
std::expected<CsvImportResult, CsvImportError> import_regions_csv(const std::vector<LeakageModel>& models,
                                                                  const std::string& path);

// An analytical model with the default parameters of its kind, told apart by the name.
AnalyticalLeakageModel default_analytical_model(std::string_view name,
                                                std::optional<double> reference_power_w);

// A whole project: its models from the table's model names, a die and grid sized to its regions. A name
// longer than kMaxNameBytes refuses the table.
std::expected<CsvProjectImportResult, CsvImportError> import_csv_project(const std::string& path);

}  // namespace vorelith
