#pragma once

// The command bodies: thin adapters from decoded arguments to the domain functions, converting their
// errors into AppError.

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "lib/app_error.hpp"
#include "vorelith/model/model.hpp"

namespace vorelith {

VorelithProject default_project_command();
std::expected<void, AppError> write_file_bytes_command(std::string path, std::vector<std::uint8_t> bytes);

}  // namespace vorelith
