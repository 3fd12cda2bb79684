/*
 * Command bodies for leakage evaluation, leakage-table import and project analysis. Errors from
 * the leakage model go through app_error_from_leakage, and the table import's variant error goes
 * through app_error_from_table. Validation, coverage and metrics have no error case: their reports
 * are the answers as they come.
 */
#include "lib/power_commands.hpp"

#include <variant>

#include "vorelith/power/leakage.hpp"
#include "vorelith/power/validation.hpp"

namespace vorelith {

namespace {

// Visits the error variant: file-system errors become messages, format errors become
// ErrorKind::format with their own text, and every other alternative goes to
// app_error_from_leakage.
AppError app_error_from_table(const LeakageTableError& error) {
  return std::visit(
      [](const auto& e) {
        using E = std::remove_cvref_t<decltype(e)>;
        if constexpr (std::is_same_v<E, FsError>) {
          return app_error_from_message(e);
        } else if constexpr (std::is_same_v<E, LeakageTableFormatError>) {
          return AppError{ErrorKind::format, e.message};
        } else {
          return app_error_from_leakage(e);
        }
      },
      error);
}

}  // namespace

std::expected<std::vector<LeakageEvalPoint>, AppError> eval_leakage_command(
    LeakageModel model, std::vector<double> temperatures_c) {
  std::vector<LeakageEvalPoint> points;
  points.reserve(temperatures_c.size());
  // Each temperature is converted to kelvin for the model, but the point keeps the Celsius value.
  // The first failing temperature rejects the whole call, so no partial list is returned, and an
  // empty list answers an empty array.
  for (const double t_c : temperatures_c) {
    const auto evaluation = eval_leakage_model(model, kelvin_from_celsius(t_c));
    if (!evaluation) return std::unexpected(app_error_from_leakage(evaluation.error()));
    points.push_back(LeakageEvalPoint{t_c, evaluation->power_w, evaluation->extrapolated});
  }
  return points;
}

std::expected<std::vector<LeakagePoint>, AppError> import_leakage_table_command(std::string path,
                                                                                TempUnit unit) {
  auto points = import_leakage_table(path, unit);
  if (!points) return std::unexpected(app_error_from_table(points.error()));
  return std::move(*points);
}

ValidationReport validate_command(VorelithProject project) { return validate_project(project); }

// Only the grid and the regions of the project are used.
CoverageResult coverage_command(VorelithProject project) {
  return compute_coverage(project.grid, project.regions);
}

MetricsResult metrics_command(VorelithProject project, double preview_temperature_c) {
  return compute_metrics(project, preview_temperature_c);
}

}  // namespace vorelith
