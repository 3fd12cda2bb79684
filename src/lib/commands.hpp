#pragma once

#include <span>

#include "lib/command.hpp"

namespace vorelith {

// Every command the page may call, each one entry.
std::span<const CommandEntry> command_table();

}  // namespace vorelith
