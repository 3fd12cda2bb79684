#pragma once

// The bodies of the exchange commands: CSV export and import, ECXML export, leakage-model XML export.

#include <expected>
#include <string>

#include "lib/app_error.hpp"
#include "vorelith/exchange/ecxml_exporter.hpp"
#include "vorelith/exchange/exporter.hpp"
#include "vorelith/exchange/importer.hpp"
#include "vorelith/exchange/leakage_xml_exporter.hpp"
#include "vorelith/model/model.hpp"

namespace vorelith {

std::expected<CsvExportResult, AppError> export_csv_command(VorelithProject project, std::string path,
                                                            ExportOptions options);
std::expected<EcxmlExportResult, AppError> export_ecxml_command(VorelithProject project, std::string path);
std::expected<LeakageXmlExportResult, AppError> export_leakage_xml_command(VorelithProject project,
                                                                           std::string path);
// Only the project's leakage models are used, to bind the regions by name.
std::expected<CsvImportResult, AppError> import_csv_command(VorelithProject project, std::string path);
std::expected<CsvProjectImportResult, AppError> import_csv_project_command(std::string path);

}  // namespace vorelith
