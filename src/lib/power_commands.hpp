#pragma once

// The bodies of the power-model commands: leakage evaluation, the leakage-table import and validation.

#include <expected>
#include <string>
#include <vector>

#include "lib/app_error.hpp"
#include "vorelith/model.hpp"

namespace vorelith {

std::expected<std::vector<LeakageEvalPoint>, AppError> eval_leakage_command(
    LeakageModel model, std::vector<double> temperatures_c);
std::expected<std::vector<LeakagePoint>, AppError> import_leakage_table_command(std::string path,
                                                                                TempUnit unit);
ValidationReport validate_command(VorelithProject project);

}  // namespace vorelith
