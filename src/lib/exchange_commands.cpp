#include "lib/exchange_commands.hpp"

#include <utility>

namespace vorelith {

namespace {

// The result, or its error converted into an AppError.
template <class T, class E>
std::expected<T, AppError> with_app_error(std::expected<T, E> result, AppError (*convert)(const E&)) {
  if (!result) return std::unexpected(convert(result.error()));
  return std::move(*result);
}

}  // namespace

std::expected<LeakageXmlExportResult, AppError> export_leakage_xml_command(VorelithProject project,
                                                                           std::string path) {
  return with_app_error(export_leakage_xml(project, path), &app_error_from_export);
}

}  // namespace vorelith
