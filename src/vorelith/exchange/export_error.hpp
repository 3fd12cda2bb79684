#pragma once

// The error of the CSV, ECXML and leakage-model exports; its text is what reaches the user.

#include <string>
#include <variant>

namespace vorelith {

struct ExportValidationFailed {};

// A refused project or a file that could not be written or read back (the system's text, or a refusal of
// the target).
struct ExportMessage {
  std::string text;
};

// The first difference that the CSV export's read-back found between the file and the project.
struct RoundTripMismatch {
  std::string region;
  std::string field;
  std::string expected;
  std::string got;
};

using ExportError = std::variant<ExportValidationFailed, ExportMessage, RoundTripMismatch>;

std::string export_error_text(const ExportError& error);

}  // namespace vorelith
