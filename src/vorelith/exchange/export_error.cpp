/*
 * Turns each kind of export error into its message text, using std::visit over a visitor with one
 * overload for each alternative.
 */
#include "vorelith/exchange/export_error.hpp"

#include <fmt/format.h>

namespace vorelith {

namespace {

struct ErrorText {
  std::string operator()(const ExportValidationFailed&) const { return "Export validation failed"; }
  std::string operator()(const ExportMessage& error) const { return error.text; }
  // The round-trip text names the region, the field, and the expected and actual values, in that
  // order.
  std::string operator()(const RoundTripMismatch& error) const {
    return fmt::format("Round-trip verification failed: region {} field {}, expected {}, got {}",
                       error.region, error.field, error.expected, error.got);
  }
};

}  // namespace

std::string export_error_text(const ExportError& error) { return std::visit(ErrorText{}, error); }

}  // namespace vorelith
