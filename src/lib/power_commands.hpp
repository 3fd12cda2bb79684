#pragma once

// The bodies of the power-model commands: leakage evaluation, the leakage-table import, validation,
// coverage and metrics.

#include <expected>
#include <string>
#include <vector>

#include "lib/app_error.hpp"
#include "vorelith/model/model.hpp"
#include "vorelith/power/analysis.hpp"

namespace vorelith {

std::expected<std::vector<LeakageEvalPoint>, AppError> eval_leakage_command(
    LeakageModel model, std::vector<double> temperatures_c);
std::expected<std::vector<LeakagePoint>, AppError> import_leakage_table_command(std::string path,
                                                                                TempUnit unit);
ValidationReport validate_command(VorelithProject project);
CoverageResult coverage_command(VorelithProject project);
MetricsResult metrics_command(VorelithProject project, double preview_temperature_c);

}  // namespace vorelith
