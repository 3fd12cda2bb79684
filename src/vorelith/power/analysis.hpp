#pragma once

// Grid coverage and the power metrics of a project at one temperature.

#include <vector>

#include "vorelith/model/model.hpp"

namespace vorelith {

struct MetricsResult {
  std::vector<RegionMetrics> regions;
  double total_dynamic_power_w = 0;
  double total_leakage_power_w = 0;
  double total_power_w = 0;
  CoverageResult coverage;
  friend bool operator==(const MetricsResult&, const MetricsResult&) = default;
};
template <>
struct Fields<MetricsResult> {
  static constexpr std::string_view name = "MetricsResult";
  static constexpr auto list = std::tuple{field("regions", &MetricsResult::regions),
                                          field("totalDynamicPowerW", &MetricsResult::total_dynamic_power_w),
                                          field("totalLeakagePowerW", &MetricsResult::total_leakage_power_w),
                                          field("totalPowerW", &MetricsResult::total_power_w),
                                          field("coverage", &MetricsResult::coverage)};
};

// The grid cells whose centre ((i + 0.5) * cellSizeXM, (j + 0.5) * cellSizeYM), measured from (0, 0), lies
// inside or on the outline of at least one region, and of at least two. Counts above the range of the
// result's fields are reported as the largest value they hold; the fraction is exact.
CoverageResult compute_coverage(const GridDefinition& grid, const std::vector<DieRegion>& regions);

// Every region's area and powers at `temperature_c` (degrees Celsius), the totals, and the coverage.
MetricsResult compute_metrics(const VorelithProject& project, double temperature_c);

}  // namespace vorelith
