#include "lib/app_error.hpp"

#include <array>
#include <string_view>

#include "vorelith/model/json_writer.hpp"

namespace vorelith {

namespace {
// Turns each module's error into the one AppError a command body returns, taking the message from
// the source error and choosing the kind by the source: io and format errors, export failures and
// invalid input each map to a fixed kind, or split on the source's own io kind;
// serialize_app_error writes the pair as a JSON object.
constexpr std::array<std::string_view, 5> kKindTexts = {"geometry", "export", "io", "format", "invalidInput"};
}  // namespace

std::string serialize_app_error(const AppError& error) {
  JsonWriter writer;
  writer.begin_object();
  writer.key("kind");
  writer.value(kKindTexts[static_cast<std::size_t>(error.kind)]);
  writer.key("message");
  writer.value(std::string_view(error.message));
  writer.end_object();
  return writer.take();
}

AppError app_error_from_message(const FsError& error) { return AppError{ErrorKind::io, error.message}; }

AppError app_error_from_export(const ExportError& error) {
  return AppError{ErrorKind::export_failure, export_error_text(error)};
}

AppError app_error_from_csv_import(const CsvImportError& error) {
  return AppError{ErrorKind::format, csv_import_error_text(error)};
}

AppError app_error_from_leakage(LeakageEvalError error) {
  return AppError{ErrorKind::invalid_input, std::string(leakage_error_message(error))};
}

AppError app_error_from_project_file(const ProjectFileError& error) {
  // Only an io failure stays io; every other project-file kind is reported as a format error.
  return AppError{error.kind == ProjectFileError::Kind::io ? ErrorKind::io : ErrorKind::format,
                  error.message};
}

AppError app_error_from_reference_image(const ReferenceImageError& error) {
  // As for project files, only io stays io; any other refusal counts as invalid input.
  return AppError{error.kind == ReferenceImageError::Kind::io ? ErrorKind::io : ErrorKind::invalid_input,
                  error.message};
}

}  // namespace vorelith
