#pragma once

// Leakage power at one temperature, through an analytical or a table model, and the reading of a two-column
// CSV table of temperatures and multipliers.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vorelith/io/fs.hpp"
#include "vorelith/model/model.hpp"

namespace vorelith {

enum class LeakageEvalError {
  temperature_not_positive,
  overflow,
  table_too_short,
  temperatures_not_increasing,
  multiplier_not_positive,
};

// C + 273.15: the temperatures of the page and of table files are in degrees Celsius.
double kelvin_from_celsius(double temperature_c);

// The fixed message of each error, such as "Calculation overflow".
std::string_view leakage_error_message(LeakageEvalError error);

struct LeakageEvaluation {
  double power_w = 0;
  // The temperature lay above the critical temperature, or outside a table's temperatures.
  bool extrapolated = false;
  friend bool operator==(const LeakageEvaluation&, const LeakageEvaluation&) = default;
};

// The model's power at `temperature_k`, held at its value at the critical temperature above it. A table
// holds its end multipliers outside its temperatures, whatever its extrapolation setting says.
// `reference_power_w` replaces the model's own reference power when given.
std::expected<LeakageEvaluation, LeakageEvalError> eval_leakage_model(
    const LeakageModel& model, double temperature_k, std::optional<double> reference_power_w = std::nullopt);

// Text that cannot be read as a table: a CSV syntax error or a field that is not a number.
struct LeakageTableFormatError {
  std::string message;
};

using LeakageTableError = std::variant<FsError, LeakageTableFormatError, LeakageEvalError>;

// The points of a CSV table text, in kelvin, in the order written. The first record is a title when its
// first field is not a number; later records titled "temperature" and records of fewer than 2 fields are
// skipped. Fails at the first problem: a format error, then the table checks (too short, a multiplier not
// positive, temperatures not increasing).
std::expected<std::vector<LeakagePoint>, LeakageTableError> parse_leakage_table(std::string_view text,
                                                                                TempUnit unit);

// parse_leakage_table of the file's UTF-8 text.
std::expected<std::vector<LeakagePoint>, LeakageTableError> import_leakage_table(
    const std::filesystem::path& path, TempUnit unit);

}  // namespace vorelith
