/*
 * Adapts the exchange functions into command bodies. Each body forwards its decoded arguments to
 * an export or import function and turns that function's own error type into AppError through
 * with_app_error. The exports convert with app_error_from_export, and both CSV imports use
 * app_error_from_csv_import.
 */
#include "lib/exchange_commands.hpp"

#include <utility>

namespace vorelith {

namespace {

// The result, or its error converted into an AppError.
template <class T, class E>
std::expected<T, AppError> with_app_error(std::expected<T, E> result, AppError (*convert)(const E&)) {
  // Both parameters deduce E, so the converter must take exactly the wrapped function's error
  // type. The value is moved out on success.
  if (!result) return std::unexpected(convert(result.error()));
  return std::move(*result);
}

}  // namespace

std::expected<CsvExportResult, AppError> export_csv_command(VorelithProject project, std::string path,
                                                            ExportOptions options) {
  return with_app_error(export_csv(project, path, options), &app_error_from_export);
}

std::expected<EcxmlExportResult, AppError> export_ecxml_command(VorelithProject project, std::string path) {
  return with_app_error(export_ecxml(project, path), &app_error_from_export);
}

std::expected<LeakageXmlExportResult, AppError> export_leakage_xml_command(VorelithProject project,
                                                                           std::string path) {
  return with_app_error(export_leakage_xml(project, path), &app_error_from_export);
}

// Only the project's leakage_models are passed on; the rest of the decoded project is unused.
std::expected<CsvImportResult, AppError> import_csv_command(VorelithProject project, std::string path) {
  return with_app_error(import_regions_csv(project.leakage_models, path), &app_error_from_csv_import);
}

std::expected<CsvProjectImportResult, AppError> import_csv_project_command(std::string path) {
  return with_app_error(import_csv_project(path), &app_error_from_csv_import);
}

}  // namespace vorelith
