#pragma once

// The one error of every command body, and every conversion into it.

#include <string>

#include "vorelith/exchange/export_error.hpp"
#include "vorelith/exchange/importer.hpp"
#include "vorelith/io/fs.hpp"
#include "vorelith/power/leakage.hpp"
#include "vorelith/project/project_file.hpp"
#include "vorelith/project/reference_image.hpp"

namespace vorelith {

enum class ErrorKind { geometry, export_failure, io, format, invalid_input };

struct AppError {
  ErrorKind kind;
  std::string message;
  friend bool operator==(const AppError&, const AppError&) = default;
};

// {"kind": ..., "message": ...}, in that order.
std::string serialize_app_error(const AppError& error);

// A file-system error: "io" with the operating system's error text.
AppError app_error_from_message(const FsError& error);

// A failed CSV, ECXML or leakage-model export: "export" with the error's text.
AppError app_error_from_export(const ExportError& error);

// A failed CSV import: "format" with the error's text.
AppError app_error_from_csv_import(const CsvImportError& error);

// A failed leakage evaluation or table check: "invalidInput" with the error's fixed message.
AppError app_error_from_leakage(LeakageEvalError error);

// A failed project save or load: "io" or "format" with the error's text.
AppError app_error_from_project_file(const ProjectFileError& error);

// A refused reference image: "io" or "invalidInput" with the error's text.
AppError app_error_from_reference_image(const ReferenceImageError& error);

}  // namespace vorelith
