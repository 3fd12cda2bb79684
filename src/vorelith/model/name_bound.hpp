#pragma once

// The longest name that a file may bring into the page. No real name comes near it; a longer one, from a
// damaged or hostile file, would stall the page as it lays the name out.

#include <fmt/format.h>

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vorelith {

inline constexpr std::size_t kMaxNameBytes = 64 * 1024;

// The first region, counted from 1, whose name is longer than kMaxNameBytes, told for the user; none when
// every name fits.
template <class Region>
std::optional<std::string> overlong_region_name(const std::vector<Region>& regions) {
  for (std::size_t i = 0; i < regions.size(); ++i) {
    if (regions[i].name.size() > kMaxNameBytes) {
      return fmt::format("Name of region {} is longer than {} bytes", i + 1, kMaxNameBytes);
    }
  }
  return std::nullopt;
}

// The first of the project's names longer than kMaxNameBytes (the project's, the die's, then each leakage
// model's and each region's, counted from 1), told for the user; none when every name fits. For the model
// and the project file's records alike.
template <class Project>
std::optional<std::string> overlong_name(const Project& project) {
  if (project.project_name.size() > kMaxNameBytes) {
    return fmt::format("Project name is longer than {} bytes", kMaxNameBytes);
  }
  if (project.die.name.size() > kMaxNameBytes) {
    return fmt::format("Die name is longer than {} bytes", kMaxNameBytes);
  }
  for (std::size_t i = 0; i < project.leakage_models.size(); ++i) {
    const std::size_t size =
        std::visit([](const auto& model) { return model.name.size(); }, project.leakage_models[i]);
    if (size > kMaxNameBytes) {
      return fmt::format("Name of leakage model {} is longer than {} bytes", i + 1, kMaxNameBytes);
    }
  }
  return overlong_region_name(project.regions);
}

}  // namespace vorelith
